#include "boq/concrete_tables.hpp"

#include "engine/row_sums.hpp"
#include "model/pick_texts.hpp"

namespace zorv::boq {
namespace {

struct CementSums {
    double total = 0;
    double sr = 0;
    double opc = 0;
};

CementSums item_sums(std::string_view grade, const std::vector<BoqItem>& plain,
                     const std::vector<BoqItem>& rc) {
    CementSums sums;
    for (const auto* items : {&plain, &rc}) {
        for (const BoqItem& item : *items) {
            if (item.grade != grade) continue;
            sums.total += item.gross;
            if (item.cement == model::pick::sulphate_resisting) sums.sr += item.gross;
            if (item.cement == model::pick::ordinary) sums.opc += item.gross;
        }
    }
    return sums;
}

// Net quantities of the other reinforced concrete rows of `grade`.
CementSums misc_sums(std::string_view grade, const model::Project& project,
                     const engine::CalcResult& calc) {
    CementSums sums;
    engine::for_each_pair(project.misc, calc.misc, [&](const auto& row, const auto& r) {
        if (row.category != model::pick::other_reinforced || row.grade != grade) return;
        sums.total += r.qty;
        if (row.cement == model::pick::sulphate_resisting) sums.sr += r.qty;
        if (row.cement == model::pick::ordinary || row.cement.empty()) sums.opc += r.qty;
    });
    return sums;
}

}  // namespace

ByGrade grade_row(std::string_view grade, const std::vector<BoqItem>& plain,
                  const std::vector<BoqItem>& rc, const model::Project& project,
                  const engine::CalcResult& calc) {
    const double with_waste = project.settings.wst_c + 1;
    const CementSums items = item_sums(grade, plain, rc);
    const CementSums rows = misc_sums(grade, project, calc);
    ByGrade row;
    row.grade = grade;
    row.total = items.total + rows.total * with_waste;
    row.sr = items.sr + rows.sr * with_waste;
    row.opc = items.opc + with_waste * rows.opc;
    return row;
}

ByFloor floor_row(std::string_view floor, const model::Project& project,
                  const engine::CalcResult& calc) {
    const auto concrete = [](const auto& r) { return r.concrete; };
    ByFloor row;
    row.floor = floor;
    row.columns = engine::sum_where(
        project.columns, calc.columns,
        [](const model::Column& c) -> const auto& { return c.floor; }, floor, concrete);
    row.slabs = engine::sum_where(
        project.slabs, calc.slabs, [](const model::Slab& s) -> const auto& { return s.floor; },
        floor, concrete);
    for (const engine::BeamOutput& beam : calc.beams) {
        if (beam.beam.floor == floor) row.beams += beam.beam.concrete;
        for (const engine::BeamResult& part : beam.parts)
            if (part.floor == floor) row.beams += part.concrete;
    }
    row.stairs = engine::sum_where(
        project.stairs, calc.stairs, [](const model::Stair& s) -> const auto& { return s.floor; },
        floor, concrete);
    row.misc = engine::sum_where(
        project.misc, calc.misc,
        [](const model::MiscConcrete& m) -> const auto& { return m.floor; }, floor,
        [](const engine::MiscResult& r) { return r.qty; });
    row.total = row.columns + row.slabs + row.beams + row.stairs + row.misc;
    return row;
}

}  // namespace zorv::boq
