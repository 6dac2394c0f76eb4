/*
 * Assembles the bill from a finished calculation. Helpers make the item lists, which for concrete
 * and steel are totalled as [net, gross]. The grade table takes the plain and reinforced items
 * back in, so both lists must be filled before it. The diameter and floor tables read the project
 * and the calculation directly.
 */
#include "boq/summary.hpp"

#include "boq/bill_items.hpp"
#include "boq/concrete_tables.hpp"
#include "boq/steel_by_diameter.hpp"

namespace zorv::boq {

SummaryResult build_summary(const model::Project& project, const engine::CalcResult& calc) {
    const model::Settings& settings = project.settings;
    SummaryResult summary;
    summary.earth = earth_items(calc);
    summary.plain = plain_items(project, calc);
    summary.plain_total = net_gross_total(summary.plain);
    summary.rc = rc_items(project, calc);
    summary.rc_total = net_gross_total(summary.rc);
    summary.concrete_total = {summary.rc_total[0] + summary.plain_total[0],
                              summary.rc_total[1] + summary.plain_total[1]};
    summary.steel = steel_items(project, calc);
    summary.steel_total = net_gross_total(summary.steel);
    summary.blocks.reserve(block_item_count);
    for (std::size_t i = 0; i < block_item_count; ++i)
        summary.blocks.push_back(block_item(settings, calc, i));
    summary.mortar = mortar_items(settings, calc);

    summary.by_grade.reserve(settings.lists.grades.size());
    for (const std::string& grade : settings.lists.grades) {
        const ByGrade& row = summary.by_grade.emplace_back(
            grade_row(grade, summary.plain, summary.rc, project, calc));
        summary.by_grade_total[0] += row.total;
        summary.by_grade_total[1] += row.sr;
        summary.by_grade_total[2] += row.opc;
    }

    const std::size_t diameters = settings.rebar.size();
    summary.by_dia = steel_by_element(project, calc);
    summary.by_dia_net = sum_columns(summary.by_dia, diameters);
    // Summed from the row totals and not from by_dia_net, so that steel without a diameter is
    // counted.
    for (const SteelByElement& row : summary.by_dia)
        summary.by_dia_net_total += row.total;
    // The waste is a fraction: 0.05 gives a factor of 1.05, and 10 t net become 10.5 t gross.
    const double with_waste = 1 + settings.wst_s;
    summary.by_dia_gross.reserve(diameters);
    for (double net : summary.by_dia_net)
        summary.by_dia_gross.push_back(net * with_waste);
    // Exceeds the sum of by_dia_gross by the unassigned steel with its waste.
    summary.by_dia_gross_total = with_waste * summary.by_dia_net_total;

    summary.by_floor = floor_rows(settings.floors, project, calc);
    return summary;
}

}  // namespace zorv::boq
