/*
 * Turns the bar weights of a calculation, given in kg, into rows of tonnes by diameter.
 * steel_by_element copies the diameters out of the bar table once, and nine tallies and the lintel
 * row line up with that list, so entry k means the same diameter in each row. The tallies walk
 * project rows together with their results: the result gives the weight, and the row gives the
 * diameter, except for beam stirrups. Rows are built once the tallies are complete, and
 * sum_columns works on finished rows.
 */
#include "boq/steel_by_diameter.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "engine/row_sums.hpp"
#include "model/pick_texts.hpp"

namespace zorv::boq {
namespace {

// The bar weights (kg) of one element group, summed by diameter in the
// order they are added. A diameter that the bar table holds twice is summed
// once, under its first position, and read back under both.
class DiameterTally {
  public:
    // Keeps a reference to the diameters, so the list must outlive the tally and keep its size:
    // kg_ gets one slot per entry here and is indexed by the same positions.
    explicit DiameterTally(const std::vector<double>& diameters)
        : diameters_(diameters), kg_(diameters.size(), 0.0) {}

    // Weight dropped here is missing from the row's total too, as the total is summed from the
    // columns. It is not moved to `unassigned`.
    void add(const std::optional<double>& dia, double kg) {
        if (!dia) return;
        if (const auto k = first_position(*dia)) kg_[*k] += kg;
    }

    std::vector<double> tonnes() const {
        std::vector<double> result;
        result.reserve(diameters_.size());
        // Looks the position up again instead of reading kg_ in step, because a repeated diameter
        // has its weight in its first slot. Diameters 10, 12, 10 with kg_ 500, 200, 0 give 0.5,
        // 0.2, 0.5.
        for (double dia : diameters_) {
            const auto k = first_position(dia);
            // The 0 is for an entry that does not equal itself (NaN) and so has no position.
            result.push_back(k ? kg_[*k] / 1000 : 0);
        }
        return result;
    }

  private:
    // Compares exactly, with no tolerance: 12 finds an entry of 12, while 12.01 finds none.
    std::optional<std::size_t> first_position(double dia) const {
        for (std::size_t k = 0; k < diameters_.size(); ++k)
            if (diameters_[k] == dia) return k;
        return std::nullopt;
    }

    const std::vector<double>& diameters_;
    std::vector<double> kg_;
};

SteelByElement steel_row(std::string_view element, std::vector<double> by_dia, double unassigned) {
    SteelByElement row;
    row.element = element;
    row.by_dia = std::move(by_dia);
    row.unassigned = unassigned;
    double sum = 0;
    // Reads the row's copy, since the parameter has been moved from by now.
    for (double tonnes : row.by_dia)
        sum += tonnes;
    row.total = sum + unassigned;
    return row;
}

SteelByElement steel_row(std::string_view element, const DiameterTally& tally) {
    return steel_row(element, tally.tonnes(), 0);
}

void add_column(DiameterTally& tally, const model::Column& row, const engine::ColumnResult& r) {
    tally.add(row.main1.dia, r.main1);
    tally.add(row.main2.dia, r.main2);
    tally.add(row.tie_dia, r.ties);
}

void add_slab(DiameterTally& tally, const model::Slab& row, const engine::SlabResult& r) {
    tally.add(row.bot_x.dia, r.bot_x);
    tally.add(row.bot_y.dia, r.bot_y);
    tally.add(row.top_x.dia, r.top_x);
    tally.add(row.top_y.dia, r.top_y);
    tally.add(row.extra.dia, r.extra);
}

// The weights are matched by position: top1, top2, bot1, bot2. The beam's own extras and those of
// its parts both rely on this order.
void add_extras(DiameterTally& tally, const model::BeamExtras& extras,
                const std::array<double, 4>& kg) {
    tally.add(extras.top1.dia, kg[0]);
    tally.add(extras.top2.dia, kg[1]);
    tally.add(extras.bot1.dia, kg[2]);
    tally.add(extras.bot2.dia, kg[3]);
}

// The bars that run through the beam, its extra bars and stirrups, then
// those of each of its parts.
void add_beam(DiameterTally& tally, const model::Beam& row, const engine::BeamOutput& output) {
    const engine::BeamResult& r = output.beam;
    // `continuous` holds five weights in the order top1, top2, bot1, bot2, side. No name ties an
    // index to its bars, so a change of order must be made on both sides.
    tally.add(row.top1.dia, r.continuous[0]);
    tally.add(row.top2.dia, r.continuous[1]);
    tally.add(row.bot1.dia, r.continuous[2]);
    tally.add(row.bot2.dia, r.continuous[3]);
    tally.add(row.side.dia, r.continuous[4]);
    add_extras(tally, row.extras, r.extra);
    // The diameter comes from the result, unlike the tie beams, whose stirrup diameter is read
    // from the row.
    tally.add(r.stirrup_dia, r.stirrups);
    engine::for_each_pair(row.parts, output.parts,
                          [&](const model::BeamPart& part, const engine::BeamResult& part_result) {
                              add_extras(tally, part.extras, part_result.extra);
                              tally.add(part_result.stirrup_dia, part_result.stirrups);
                          });
}

}  // namespace

std::vector<SteelByElement> steel_by_element(const model::Project& project,
                                             const engine::CalcResult& calc) {
    const model::Settings& settings = project.settings;
    std::vector<double> diameters;
    diameters.reserve(settings.rebar.size());
    for (const auto& [dia, kg_per_m] : settings.rebar)
        diameters.push_back(dia);

    // From here on `diameters` must not change: the tallies refer to it.
    DiameterTally footings(diameters);
    engine::for_each_pair(project.footings, calc.footings, [&](const auto& row, const auto& r) {
        footings.add(row.bot_l.dia, r.bot_l);
        footings.add(row.bot_b.dia, r.bot_b);
        footings.add(row.top_l.dia, r.top_l);
        footings.add(row.top_b.dia, r.top_b);
    });

    DiameterTally tie_beams(diameters);
    engine::for_each_pair(project.tie_beams, calc.tie_beams, [&](const auto& row, const auto& r) {
        tie_beams.add(row.top.dia, r.top);
        tie_beams.add(row.bot.dia, r.bot);
        tie_beams.add(row.extra_top.dia, r.extra_top);
        tie_beams.add(row.extra_bot.dia, r.extra_bot);
        tie_beams.add(row.side.dia, r.side);
        tie_beams.add(row.stirrup.dia, r.stirrups);
    });

    // One list of columns feeds two rows. The floor decides between them, so a column is tallied
    // in one of the two and not in both.
    DiameterTally necks(diameters);
    DiameterTally columns(diameters);
    engine::for_each_pair(project.columns, calc.columns, [&](const auto& row, const auto& r) {
        add_column(row.floor == model::pick::neck_floor ? necks : columns, row, r);
    });

    DiameterTally walls(diameters);
    engine::for_each_pair(project.walls, calc.walls, [&](const auto& row, const auto& r) {
        walls.add(row.vertical.dia, r.vertical);
        walls.add(row.horizontal.dia, r.horizontal);
    });

    DiameterTally raft(diameters);
    DiameterTally slabs(diameters);
    // Split in the same way by kind: slabs of the raft kind get a row of their own.
    engine::for_each_pair(project.slabs, calc.slabs, [&](const auto& row, const auto& r) {
        add_slab(row.kind == model::pick::raft ? raft : slabs, row, r);
    });

    DiameterTally beams(diameters);
    engine::for_each_pair(project.beams, calc.beams,
                          [&](const auto& row, const auto& r) { add_beam(beams, row, r); });

    DiameterTally stairs(diameters);
    engine::for_each_pair(project.stairs, calc.stairs, [&](const auto& row, const auto& r) {
        stairs.add(row.main.dia, r.main);
        stairs.add(row.dist.dia, r.dist);
        stairs.add(row.top.dia, r.top);
    });

    // Lintel bars take their diameters from the lintel settings.
    const double lintel_long =
        engine::sum_of(calc.openings, [](const auto& r) { return r.long_steel; });
    const double lintel_stirrups =
        engine::sum_of(calc.openings, [](const auto& r) { return r.stirrups; });
    std::vector<double> lintels;
    lintels.reserve(diameters.size());
    // Both weights can land in one entry. Long bars of 600 kg at 12 and stirrups of 150 kg at 8
    // give 0.6 and 0.15; with both diameters at 10, that entry gets 0.75.
    for (double dia : diameters)
        lintels.push_back(((dia == settings.lin_dia ? lintel_long : 0) +
                           (dia == settings.lin_sd ? lintel_stirrups : 0)) /
                          1000);

    // Miscellaneous steel is estimated from a ratio: it has no diameter.
    const double misc_tonnes =
        engine::sum_of(calc.misc, [](const auto& r) { return r.steel; }) / 1000;

    std::vector<SteelByElement> rows;
    rows.reserve(11);
    rows.push_back(steel_row("القواعد", footings));
    rows.push_back(steel_row("الشناجات والميدات", tie_beams));
    rows.push_back(steel_row("رقاب الأعمدة", necks));
    rows.push_back(steel_row("الأعمدة", columns));
    rows.push_back(steel_row("الحوائط الخرسانية", walls));
    rows.push_back(steel_row("اللبشة", raft));
    rows.push_back(steel_row("البلاطات والأسقف", slabs));
    rows.push_back(steel_row("الكمرات", beams));
    rows.push_back(steel_row("السلالم", stairs));
    rows.push_back(steel_row("الأعتاب", std::move(lintels), 0));
    // The zeros keep this row as wide as the others, and its total is just the unassigned tonnes.
    rows.push_back(
        steel_row("بنود متنوعة", std::vector<double>(diameters.size(), 0.0), misc_tonnes));
    return rows;
}

// A row narrower than `diameters` adds nothing to the columns it lacks, and columns past
// `diameters` are left out. Unassigned steel is not included, so the sums can stay below the rows'
// totals.
std::vector<double> sum_columns(const std::vector<SteelByElement>& rows, std::size_t diameters) {
    std::vector<double> sums(diameters, 0.0);
    for (const SteelByElement& row : rows)
        for (std::size_t k = 0; k < diameters && k < row.by_dia.size(); ++k)
            sums[k] += row.by_dia[k];
    return sums;
}

}  // namespace zorv::boq
