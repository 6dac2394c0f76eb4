/*
 * Checks an import plan for figures that contradict each other or the project's own data, and
 * returns warnings without altering anything. One pass over each table adds the rows into totals
 * per floor. A second loop over the floors compares slab area with the written floor area,
 * external walls with the slab perimeter, and openings with the presence of walls. That loop also
 * finds the largest column count of a floor, which the closing footing check depends on.
 */
#include "cad_import/cross_check.hpp"

#include <algorithm>
#include <cmath>

#include "cad_import/cad_text.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

// Whether the upper-cased text holds "EXT". Only ASCII letters upper-case to
// E, X and T, so the bytes are compared without case mapping the whole text.
bool says_external(std::string_view text) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    // Written as a sum because size() is unsigned: size() - 3 would wrap around on a text shorter
    // than three characters.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i)
        if (upper(text[i]) == 'E' && upper(text[i + 1]) == 'X' && upper(text[i + 2]) == 'T')
            return true;
    return false;
}

// Whole percent: a ratio of 0.0626 is shown as 6.
std::string percent(double ratio) {
    return format_cad_number(std::round(ratio * 100));
}

// Gives all issues raised here the same "check" mark and Warn severity; just the table and the
// message differ.
ImportIssue warning(std::string_view sheet, std::string message) {
    return {std::string(sheet), std::nullopt, "check", Severity::Warn, std::move(message), 0};
}

// The totals of one floor, gathered in one pass over each table: a large
// plan is read once, not once per floor.
struct FloorTotals {
    // Square metres: count times both sides.
    double slabs = 0;
    // Metres of plan walls whose description says they are external.
    double external = 0;
    double openings = 0;
    double columns = 0;
    bool walls = false;  // a plan wall, or a wall typed by hand, stands on the floor
};

// Assigns rows to floors by position in the list. It holds a reference to that list, which must
// outlive it and keep its order.
class Floors {
  public:
    explicit Floors(const std::vector<std::string>& floors)
        : floors_(floors), totals_(floors.size()) {}

    // The totals of the first floor of the list equal to this text.
    FloorTotals& totals(std::size_t index) {
        // A repeated floor shares the totals of its first entry, because `of` adds rows there and
        // a later entry's own slot stays empty.
        const auto first = std::find(floors_.begin(), floors_.end(), floors_[index]);
        return totals_[static_cast<std::size_t>(first - floors_.begin())];
    }

    // The totals of the floor a row stands on (its floor trimmed), or none.
    FloorTotals* of(std::string_view floor) {
        // The pointer returned stays valid as long as this object, since the totals are sized once
        // and do not grow.
        const auto at = std::find(floors_.begin(), floors_.end(), text::trim(floor));
        return at == floors_.end() ? nullptr
                                   : &totals_[static_cast<std::size_t>(at - floors_.begin())];
    }

  private:
    const std::vector<std::string>& floors_;
    std::vector<FloorTotals> totals_;
};

}  // namespace

std::vector<ImportIssue> cross_check(const model::Project& project, const ImportPlan& plan) {
    Floors floors(plan.floors);
    // A missing count means one slab, and a missing side gives no area. Rows on floors outside the
    // list are skipped, here and in the loops below.
    for (const auto& slab : plan.slabs)
        if (auto* t = floors.of(slab.floor))
            t->slabs += slab.count.value_or(1) * slab.x.value_or(0) * slab.y.value_or(0);
    for (const auto& wall : plan.blockwork) {
        if (auto* t = floors.of(wall.floor)) {
            // Set for any plan wall, external or not, because the openings check asks just whether
            // walls exist.
            t->walls = true;
            if (says_external(wall.desc))
                t->external += wall.count.value_or(1) * wall.length.value_or(0);
        }
    }
    // Walls an import made are not counted: only walls typed by hand.
    for (const auto& wall : project.blockwork)
        if (!wall.src.starts_with("cad:"))
            if (auto* t = floors.of(wall.floor)) t->walls = true;
    // A missing count is one piece, for openings and columns alike.
    for (const auto& opening : plan.openings)
        if (auto* t = floors.of(opening.floor)) t->openings += opening.count.value_or(1);
    for (const auto& column : plan.columns)
        if (auto* t = floors.of(column.floor)) t->columns += column.count.value_or(1);

    std::vector<ImportIssue> issues;
    double most_columns = 0;
    for (std::size_t f = 0; f < plan.floors.size(); ++f) {
        const std::string& floor = plan.floors[f];
        const FloorTotals& t = floors.totals(f);
        most_columns = std::max(most_columns, t.columns);

        // Takes the first entry for the floor; a floor without an entry or without an area is not
        // compared.
        const auto data =
            std::find_if(project.info.floor_data.begin(), project.info.floor_data.end(),
                         [&](const auto& row) { return text::trim(row.floor) == floor; });
        if (data != project.info.floor_data.end() && data->area) {
            const double area = *data->area;
            // The difference is relative to the written area, which must be above zero to divide
            // by. With 100 written, 106 from the drawing is 0.06 off and warns, while 103 does
            // not.
            if (t.slabs > 0 && area > 0 && std::abs(t.slabs - area) / area > 0.05)
                issues.push_back(warning(
                    "slabs",
                    text::fill("الدور «{}»: مساحة البلاطات من الرسمة {} م² تختلف عن مسطح الدور "
                               "المكتوب {} م² بنسبة {}% — راجع حدود البلاطات أو المسطح.",
                               {floor, format_cad_number(t.slabs), format_cad_number(area),
                                percent(std::abs(t.slabs - area) / area)})));
        }

        const auto perimeter =
            std::find_if(plan.slab_perimeter.begin(), plan.slab_perimeter.end(),
                         [&](const auto& entry) { return entry.first == floor; });
        // Without external walls or a known perimeter there is no ratio to judge. 80 m of wall
        // around a 100 m perimeter gives 0.8, below 0.85, and is shown as 80%.
        if (perimeter != plan.slab_perimeter.end() && t.external > 0 && perimeter->second > 0) {
            const double ratio = t.external / perimeter->second;
            if (ratio < 0.85 || ratio > 1.15)
                issues.push_back(warning(
                    "blockwork",
                    text::fill(
                        "الدور «{}»: طول الحوائط الخارجية {} م لا يتناسب مع محيط البلاطة {} م "
                        "({}%) — قد يكون حائط خارجي ناقصاً أو مكرراً أو على طبقة خاطئة.",
                        {floor, format_cad_number(t.external), format_cad_number(perimeter->second),
                         percent(ratio)})));
        }

        // Hand-typed walls in the project count too, so importing openings onto them raises no
        // warning.
        if (!t.walls && t.openings > 0)
            issues.push_back(warning(
                "openings",
                text::fill("الدور «{}»: توجد {} فتحة بدون أي حوائط طابوق في هذا الدور — الفتحات "
                           "تُخصم من الطابوق، فتأكد من تصدير الحوائط.",
                           {floor, format_cad_number(t.openings)})));
    }

    // Without floors or columns there is no column count to hold the footings against.
    if (plan.floors.empty() || plan.columns.empty()) return issues;
    double footings = 0;
    for (const auto& footing : plan.footings)
        footings += footing.count.value_or(1);
    // Footings are summed over the whole plan but compared with the fullest single floor, since
    // the same columns repeat from floor to floor. 14 footings against at most 12 columns warn; 12
    // against 12 do not.
    if (footings > most_columns && footings > 0 && most_columns > 0)
        issues.push_back(warning(
            "footings",
            text::fill("عدد القواعد في الرسمة ({}) أكبر من أكبر عدد أعمدة في دور ({}) — كل قاعدة "
                       "تحمل عموداً على الأقل؛ راجع رموز القواعد والأعمدة.",
                       {format_cad_number(footings), format_cad_number(most_columns)})));
    return issues;
}

}  // namespace zorv::cad_import
