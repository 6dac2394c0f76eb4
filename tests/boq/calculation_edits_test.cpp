/*
 * Checks that the edits computed between two calculations turn the old JSON reply into exactly the
 * new one. `fixture` builds a large random project, `change` alters it as a user might, and both
 * states are calculated, written out and compared through `calculation_edits` and
 * `json::apply_text_edits`. All randomness comes from one Changes object with a fixed seed, passed
 * by reference everywhere, so adding or reordering a draw changes every value after it.
 */
#include "boq/bill_json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "boq/calculation.hpp"
#include "json/text_edits.hpp"

namespace zorv::boq {
namespace {

// The reply as it travels: the calculation under "ok".
std::string reply_text(const Calculation& calculation) {
    json::Writer w;
    w.begin_object();
    // Must be the same key that the tests give to `calculation_edits`, because the edits address
    // places inside this outer object.
    w.key("ok");
    write_calculation(w, calculation);
    w.end_object();
    return w.take();
}

class Changes {
  public:
    explicit Changes(std::uint32_t seed) : random_(seed) {}

    double between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // Gives 0 to n - 1. `n` must not be zero, since n - 1 would wrap round to the largest size.
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    // A length rounded to centimetres, missing now and then.
    std::optional<double> length(double low, double high) {
        // One call in 30 returns no length, so empty cells are calculated and compared as well.
        if (below(30) == 0) return std::nullopt;
        return std::round(between(low, high) * 100) / 100;
    }
    template <class T>
    const T& one_of(const std::vector<T>& items) {
        return items[below(items.size())];
    }

  private:
    std::mt19937 random_;
};

const std::vector<double> diameters = {8, 10, 12, 16, 20};

model::Bars bars(Changes& c) {
    // Braces evaluate their elements from left to right, so the two draws come in a fixed order;
    // as function arguments they would not.
    return {c.length(2, 8), c.one_of(diameters)};
}
model::Mesh mesh(Changes& c) {
    return {c.one_of(diameters), c.length(100, 250)};
}

model::Column column(Changes& c, const model::Settings& s) {
    model::Column row;
    // There are 100 marks for 150 columns, so some must repeat: a row cannot be identified by its
    // mark.
    row.mark = "C" + std::to_string(c.below(100));
    row.floor = c.one_of(s.floors);
    // below(6) is 0 once in six, which picks the second, round shape.
    row.shape = c.below(6) ? "مستطيل" : "دائري";
    row.count = c.length(1, 4);
    row.width = c.length(0.2, 0.6);
    row.length = c.length(0.2, 0.9);
    row.height = c.length(2.8, 4);
    row.main1 = bars(c);
    if (c.below(3) == 0) row.main2 = bars(c);
    row.tie_dia = 8;
    row.tie_spacing = c.length(100, 250);
    return row;
}

model::Beam beam(Changes& c, const model::Settings& s) {
    model::Beam row;
    row.mark = "B" + std::to_string(c.below(100));
    row.floor = c.one_of(s.floors);
    row.count = 1;
    row.width = c.length(0.2, 0.4);
    row.depth = c.length(0.5, 0.9);
    row.slab_t = 0.15;
    row.top1 = bars(c);
    row.bot1 = bars(c);
    row.stirrup = {8, c.length(100, 250), 2, 100, 0.8};
    // About half of the beams are a single length without parts. The others get five parts and no
    // overall length, so that both forms of result are compared.
    if (c.below(2) == 0) {
        row.length = c.length(3, 8);
        return row;
    }
    using K = model::BeamPartKind;
    for (const K kind : {K::Support, K::Span, K::Support, K::Span, K::Cantilever}) {
        model::BeamPart part;
        part.kind = kind;
        part.length = c.length(0.3, 6);
        part.extras.top1 = {2, 16, std::nullopt};
        row.parts.push_back(part);
    }
    return row;
}

model::Slab slab(Changes& c, const model::Settings& s) {
    model::Slab row;
    row.mark = "S" + std::to_string(c.below(100));
    row.kind = c.one_of(s.lists.slab_types);
    row.floor = c.one_of(s.floors);
    row.count = 1;
    row.x = c.length(3, 12);
    row.y = c.length(3, 12);
    row.thickness = c.length(0.15, 0.4);
    row.bot_x = mesh(c);
    row.bot_y = mesh(c);
    return row;
}

model::Footing footing(Changes& c, const model::Settings& s) {
    model::Footing row;
    row.mark = "F" + std::to_string(c.below(100));
    row.kind = c.one_of(s.lists.ftg_types);
    row.count = c.length(1, 3);
    row.length = c.length(1, 4);
    row.width = c.length(1, 4);
    row.depth = c.length(0.4, 1.2);
    row.bot_l = mesh(c);
    row.bot_b = mesh(c);
    return row;
}

model::Blockwork blockwork(Changes& c, const model::Settings& s) {
    model::Blockwork row;
    row.floor = c.one_of(s.floors);
    row.block_type = s.blocks[c.below(s.blocks.size())].name;
    row.desc = "محور";
    row.count = 1;
    row.length = c.length(2, 20);
    row.height = c.length(2.5, 3.5);
    return row;
}

model::MiscConcrete misc(Changes& c, const model::Settings& s) {
    model::MiscConcrete row;
    row.desc = "بند";
    row.category = c.one_of(s.lists.misc_cats);
    row.floor = c.one_of(s.floors);
    row.grade = "K250";
    row.count = c.length(1, 4);
    row.length = c.length(0.5, 3);
    row.width = c.length(0.5, 3);
    row.height = c.length(0.1, 1);
    row.est_ratio = 90;
    return row;
}

// Long enough for the column and beam results to be written in slices.
model::Project fixture(Changes& c) {
    model::Project p = model::Project::create("مشروع");
    const auto& s = p.settings;
    for (int i = 0; i < 150; ++i)
        p.columns.push_back(column(c, s));
    for (int i = 0; i < 130; ++i)
        p.beams.push_back(beam(c, s));
    for (int i = 0; i < 30; ++i) {
        p.slabs.push_back(slab(c, s));
        p.footings.push_back(footing(c, s));
        p.blockwork.push_back(blockwork(c, s));
    }
    for (int i = 0; i < 10; ++i)
        p.misc.push_back(misc(c, s));
    for (int i = 0; i < 12; ++i)
        p.pricing.unit_prices.push_back({"q:3." + std::to_string(i + 1), c.between(1, 500)});
    return p;
}

// A row of `rows` changed, inserted or deleted.
template <class Row, class Make>
void change_rows(Changes& c, std::vector<Row>& rows, Make make) {
    // One past the last row is allowed, so that an insertion can append. For a change or a
    // deletion that position means nothing is done, which also covers an empty list.
    const std::size_t at = c.below(rows.size() + 1);
    switch (c.below(3)) {
        case 0:
            // `make` is called only when its row is used, so a skipped change draws no further
            // random values.
            if (at < rows.size()) rows[at] = make();
            break;
        case 1:
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), make());
            break;
        default:
            if (at < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// One of the changes a user makes between two calculations; the settings'
// reach across many results.
void change(Changes& c, model::Project& p) {
    const auto& s = p.settings;
    switch (c.below(9)) {
        case 0:
            return change_rows(c, p.columns, [&] { return column(c, s); });
        case 1:
            return change_rows(c, p.beams, [&] { return beam(c, s); });
        case 2:
            return change_rows(c, p.slabs, [&] { return slab(c, s); });
        case 3:
            return change_rows(c, p.footings, [&] { return footing(c, s); });
        case 4:
            return change_rows(c, p.blockwork, [&] { return blockwork(c, s); });
        case 5:
            return change_rows(c, p.misc, [&] { return misc(c, s); });
        case 6:
            // Settings feed many rows at once, so this case yields edits scattered over the whole
            // reply instead of in one place.
            p.settings.wst_s = c.between(0, 0.1);
            p.settings.cov_c = c.between(25, 50);
            return;
        case 7:
            // Touches only a price: the quantities stay as they were and just the priced part of
            // the bill can differ.
            p.pricing.unit_prices[c.below(p.pricing.unit_prices.size())].second = c.between(0, 900);
            return;
        default:
            p.settings.rebar[c.below(p.settings.rebar.size())].second = c.between(0.2, 3);
    }
}

TEST(CalculationEdits, RebuildTheReplyOfTheNextCalculation) {
    Changes c(20261218);
    model::Project project = fixture(c);
    Calculation before = calculate_with_bill(project);
    std::string before_text = reply_text(before);
    for (int round = 0; round < 100; ++round) {
        // One to four changes a round, so an insertion and a deletion may fall in the same list
        // and shift rows in opposite directions.
        const std::size_t count = 1 + c.below(4);
        for (std::size_t i = 0; i < count; ++i)
            change(c, project);
        Calculation after = calculate_with_bill(project);
        std::string after_text = reply_text(after);
        // With the largest possible limit, the edits cannot be given up for their size, so an
        // empty result here is a real failure.
        const auto edits = calculation_edits(before, after, "ok", SIZE_MAX);
        ASSERT_TRUE(edits) << round;
        // The edits are applied to the old text and must reproduce the new one byte for byte,
        // number formatting included.
        const auto applied = json::apply_text_edits(before_text, *edits);
        ASSERT_TRUE(applied) << round << ": " << applied.error();
        ASSERT_EQ(*applied, after_text) << round << ": " << *edits;
        // The new state becomes the base of the next round, so the project drifts away from the
        // fixture over 100 rounds and lists grow and shrink.
        before = std::move(after);
        before_text = std::move(after_text);
    }
}

// Rows are compared in place, not written: a changed row and an inserted one
// cost their own bytes and the totals they move.
TEST(CalculationEdits, ChangedRowsCostFewBytes) {
    Changes c(7);
    model::Project project = fixture(c);
    const Calculation before = calculate_with_bill(project);
    // Every column from index 75 on moves down by one. Comparing by index alone would see them all
    // as changed and exceed the limit below. Inserting a copy of the vector's own element is
    // allowed by the standard.
    project.columns.insert(project.columns.begin() + 75, project.columns[3]);
    project.slabs[20].x = 9.5;
    const Calculation after = calculate_with_bill(project);
    const std::string after_text = reply_text(after);
    // The limit is a twentieth of the full reply, so the call returns nothing unless the edits
    // stay under about 5 % of it.
    const auto edits = calculation_edits(before, after, "ok", after_text.size() / 20);
    ASSERT_TRUE(edits);
    EXPECT_EQ(json::apply_text_edits(reply_text(before), *edits), after_text);
    // Equal calculations give an empty array of two bytes, which fits a limit of 2 exactly: the
    // limit is inclusive.
    EXPECT_EQ(calculation_edits(after, after, "ok", 2), "[]");
    // One byte less than the edits need gives no result at all, not a shortened list that would
    // rebuild the wrong text.
    EXPECT_EQ(calculation_edits(before, after, "ok", edits->size() - 1), std::nullopt);
}

}  // namespace
}  // namespace zorv::boq
