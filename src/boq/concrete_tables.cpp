/*
 * Sums concrete in two ways: by cement for one grade per call, and by element kind for all floors
 * at once. grade_row joins finished bill items, whose gross figures already hold their waste, with
 * engine rows, whose net figures get it here. floor_rows adds up net engine results, so its totals
 * are not comparable with those of the grades.
 */
#include "boq/concrete_tables.hpp"

#include <string>

#include "engine/first_positions.hpp"
#include "engine/row_sums.hpp"
#include "model/pick_texts.hpp"

namespace zorv::boq {
namespace {

// sr and opc are shares of total; concrete with some other cement text adds to total alone.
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
            // An item with an empty cement lands in neither share, whereas misc_sums counts such a
            // row as ordinary.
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
    // Applied to the net rows only: with a waste of 0.05, 10 m3 become 10.5. Applying it to the
    // items too would count their waste twice.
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

std::vector<ByFloor> floor_rows(const std::vector<std::string>& floors,
                                const model::Project& project, const engine::CalcResult& calc) {
    // Floors that share a name share the sums of its first position. Each
    // floor adds its rows in list order, as a pass per floor would.
    const engine::FirstPositions positions(floors);
    std::vector<ByFloor> sums(floors.size());
    // A row whose floor is not in the list gets a null pointer and is left out of the sums.
    const auto slot_of = [&](std::string_view floor) -> ByFloor* {
        const auto position = positions.find(floor);
        return position ? &sums[*position] : nullptr;
    };
    const auto add = [&](const auto& rows, const auto& results, double ByFloor::*kind, auto value) {
        engine::for_each_pair(rows, results, [&](const auto& row, const auto& r) {
            if (ByFloor* sum = slot_of(row.floor)) sum->*kind += value(r);
        });
    };
    const auto concrete = [](const auto& r) { return r.concrete; };
    add(project.columns, calc.columns, &ByFloor::columns, concrete);
    add(project.slabs, calc.slabs, &ByFloor::slabs, concrete);
    for (const engine::BeamOutput& beam : calc.beams) {
        // The beam's own result and its parts are looked up separately, so one beam can spread
        // over several floors.
        if (ByFloor* sum = slot_of(beam.beam.floor)) sum->beams += beam.beam.concrete;
        for (const engine::BeamResult& part : beam.parts)
            if (ByFloor* sum = slot_of(part.floor)) sum->beams += part.concrete;
    }
    add(project.stairs, calc.stairs, &ByFloor::stairs, concrete);
    // Takes miscellaneous rows of every category, unlike misc_sums.
    add(project.misc, calc.misc, &ByFloor::misc, [](const engine::MiscResult& r) { return r.qty; });

    std::vector<ByFloor> rows;
    rows.reserve(floors.size());
    for (const std::string& floor : floors) {
        // Every listed floor is in positions, so this lookup finds one. For floors G, 1, G, both G
        // rows copy sums[0], while sums[2] stays zero.
        ByFloor& row = rows.emplace_back(sums[*positions.find(floor)]);
        row.floor = floor;
        row.total = row.columns + row.slabs + row.beams + row.stairs + row.misc;
    }
    return rows;
}

}  // namespace zorv::boq
