/*
 * Fills a project's tables one after another from a single seeded generator, while the row index
 * chooses the variants: which floor, which list entry, which rows lack a mesh. The generator
 * carries its state through the whole build, so adding, dropping or moving a draw changes the
 * values drawn after it. Names of floors, blocks and categories come from the settings that
 * Project::create supplies, so the project is created before any row is added.
 */
#include "synthetic_project.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace zorv::bench {
namespace {

// A small deterministic generator: measurements must see the same project
// on every run.
class Numbers {
  public:
    // Steps a linear congruential generator whose multiplication wraps modulo 2^64. The top 53
    // bits, the precision of a double, become a fraction from 0 up to but not including 1, which
    // is then scaled to the range.
    double between(double low, double high) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
        return low + unit * (high - low);
    }
    // A value rounded to centimetres, missing now and then.
    std::optional<double> length(double low, double high, std::size_t missing_one_in = 40) {
        // The test for a missing value costs a draw of its own, so a missing length uses one draw
        // and a present one two.
        if (pick(missing_one_in) == 0) return std::nullopt;
        // The cast cuts toward zero: 2.349 becomes 2.34 and -2.349 becomes -2.34.
        return static_cast<double>(static_cast<long>(between(low, high) * 100)) / 100;
    }
    // n must be above 0. The fraction stays below 1, so the cut result lies in 0 to n - 1 and can
    // index an array of n entries.
    std::size_t pick(std::size_t n) {
        return static_cast<std::size_t>(between(0, static_cast<double>(n)));
    }
    template <class T, std::size_t N>
    const T& one_of(const std::array<T, N>& items) {
        return items[pick(N)];
    }

  private:
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

constexpr std::array<double, 6> bar_diameters = {10, 12, 14, 16, 18, 20};
constexpr std::array<double, 4> spacings = {100, 150, 200, 250};
constexpr std::array<const char*, 5> marks = {"أ", "ب", "ج", "د", "هـ"};

// Marks count from 1: prefix F with i = 0 gives F1.
std::string mark(const char* prefix, std::size_t i) {
    return prefix + std::to_string(i + 1);
}

// Braced lists are evaluated left to right, here and in the rows below, which fixes the order of
// the draws; plain function arguments could be evaluated in another order.
model::Mesh mesh(Numbers& n) {
    return {n.one_of(bar_diameters), n.one_of(spacings)};
}
model::Bars bars(Numbers& n) {
    return {n.between(2, 8), n.one_of(bar_diameters)};
}

}  // namespace

model::Project synthetic_project(std::size_t rows) {
    Numbers n;
    model::Project p = model::Project::create("مشروع القياس — فيلا سكنية");
    p.info.client = "شركة الخليج للمقاولات";
    p.info.notes = "سطر أول\nسطر ثانٍ\t«ملاحظة»";
    const auto& floors = p.settings.floors;
    // Skips floors[0] and goes round the rest, so the settings need at least two floors; with one,
    // the remainder would divide by zero.
    const auto floor = [&](std::size_t i) { return floors[1 + i % (floors.size() - 1)]; };
    // The tables sized by share take half, one or two shares each. 5500 rows give a share of 500
    // and 5250 rows in these tables; below 11 rows they stay empty. The backfill rows and the
    // prices have fixed counts of 20 and 40.
    const std::size_t share = rows / 11;

    // The fixed remainders used as indexes here and below (4, 5, 6 and 7) need settings lists at
    // least that long.
    for (std::size_t i = 0; i < share / 2; ++i)
        p.excavation.push_back({"حفر " + std::to_string(i), p.settings.lists.exc_types[i % 4],
                                n.length(1, 3), n.length(2, 30), n.length(1, 10),
                                n.length(0.5, 3)});
    for (std::size_t i = 0; i < 20; ++i)
        p.backfill.manual.push_back({"تعديل", n.length(-20, 20), ""});
    // Odd rows draw a third mesh; even rows take an empty one and use no draw for it.
    for (std::size_t i = 0; i < share; ++i)
        p.footings.push_back({i % 3 ? "" : "cad:الأرضي", mark("F", i), "قاعدة منفصلة",
                              n.length(1, 4), n.length(1, 4), n.length(1, 3), n.length(0.4, 1.2),
                              mesh(n), mesh(n), i % 2 ? mesh(n) : model::Mesh{}, model::Mesh{}});
    for (std::size_t i = 0; i < share; ++i)
        p.tie_beams.push_back({mark("TB", i),
                               "شناجة رابطة",
                               n.length(1, 3),
                               n.length(0.2, 0.4),
                               n.length(0.4, 0.8),
                               n.length(2, 9),
                               bars(n),
                               bars(n),
                               {2, 16, n.length(1, 3)},
                               {},
                               {2, 12},
                               {8, n.one_of(spacings), 2}});
    // Every ninth column stands on floors[0], the entry that floor() leaves out.
    for (std::size_t i = 0; i < share * 2; ++i)
        p.columns.push_back({"", mark("C", i), i % 9 ? floor(i) : floors[0],
                             i % 7 ? "مستطيل" : "دائري", n.length(1, 6), n.length(0.2, 0.6),
                             n.length(0.2, 0.9), n.length(2.8, 4), bars(n),
                             i % 4 ? model::Bars{} : bars(n), 8.0, n.one_of(spacings),
                             i % 2 ? std::optional<double>(1) : std::nullopt, 100.0, 0.6});
    for (std::size_t i = 0; i < share / 2; ++i)
        p.walls.push_back({mark("W", i), p.settings.lists.wall_locs[i % 6], n.length(1, 2),
                           n.length(2, 12), n.length(2, 4), n.length(0.2, 0.4), n.length(0, 3),
                           std::nullopt, mesh(n), mesh(n)});
    for (std::size_t i = 0; i < share; ++i)
        p.slabs.push_back({"",
                           mark("S", i),
                           p.settings.lists.slab_types[i % 5],
                           floor(i),
                           n.length(1, 2),
                           n.length(3, 12),
                           n.length(3, 12),
                           n.length(0.15, 0.6),
                           n.length(0, 4),
                           mesh(n),
                           mesh(n),
                           i % 2 ? mesh(n) : model::Mesh{},
                           i % 2 ? mesh(n) : model::Mesh{},
                           {4, 12, 2.5}});
    for (std::size_t i = 0; i < share * 2; ++i) {
        model::Beam beam{"",
                         mark("B", i),
                         floor(i),
                         n.length(1, 3),
                         n.length(0.2, 0.4),
                         n.length(0.5, 0.9),
                         0.15,
                         std::nullopt,
                         bars(n),
                         {},
                         bars(n),
                         {},
                         {2, 12},
                         {},
                         {8, n.one_of(spacings), 2, 100, 0.8},
                         {}};
        // Beams 0, 3 and 6 get one length and no parts. The others get five parts, and those whose
        // index is a multiple of 5, such as 5, 10 and 20, a cantilever after them.
        if (i % 3 == 0) {
            beam.length = n.length(3, 8);
            beam.extras.bot1 = {2, 16, std::nullopt};
        } else {
            using K = model::BeamPartKind;
            const std::array<K, 5> kinds = {K::Support, K::Span, K::Support, K::Span, K::Support};
            for (const K kind : kinds) {
                model::BeamPart part;
                part.kind = kind;
                part.length = kind == K::Support ? n.length(0.3, 0.6) : n.length(3, 7);
                if (kind == K::Support) part.extras.top1 = {2, 16, std::nullopt};
                if (kind == K::Span) part.extras.bot1 = {2, 14, std::nullopt};
                beam.parts.push_back(part);
            }
            if (i % 5 == 0) {
                model::BeamPart cantilever;
                cantilever.kind = K::Cantilever;
                cantilever.length = 1.5;
                cantilever.extras.top1 = {3, 16, std::nullopt};
                beam.parts.push_back(cantilever);
            }
        }
        // beam is built anew each turn, so its parts can be moved out rather than copied.
        p.beams.push_back(std::move(beam));
    }
    for (std::size_t i = 0; i < share / 2; ++i)
        p.stairs.push_back({mark("ST", i), floor(i), i % 2 ? "بسطة" : "قلبة", n.length(1, 2),
                            n.length(1, 4), i % 2 ? std::nullopt : n.length(1, 2), n.length(1, 2),
                            n.length(0.15, 0.2), mesh(n), mesh(n), model::Mesh{}});
    for (std::size_t i = 0; i < share / 2; ++i)
        p.misc.push_back({"بند " + std::string(n.one_of(marks)), p.settings.lists.misc_cats[i % 4],
                          floor(i), "K250", n.length(1, 4), n.length(0.5, 3), n.length(0.5, 3),
                          i % 3 ? n.length(0.1, 1) : std::nullopt,
                          i % 4 == 3 ? std::optional<double>(90) : std::nullopt, "عادي"});
    for (std::size_t i = 0; i < share; ++i)
        p.blockwork.push_back({"", floor(i), p.settings.blocks[i % 7].name,
                               "محور " + std::to_string(i), n.length(1, 3), n.length(2, 20),
                               n.length(2.5, 3.5)});
    // Opening i uses the same floor and block name as blockwork row i. Its last field takes three
    // states: unset unless i is a multiple of 3, then true for even i (0, 6) and false for odd (3,
    // 9).
    for (std::size_t i = 0; i < share / 2; ++i)
        p.openings.push_back({"", floor(i), p.settings.blocks[i % 7].name, i % 2 ? "باب" : "شباك",
                              n.length(1, 4), n.length(0.8, 2), n.length(1, 2.2),
                              i % 3 ? std::optional<bool>() : std::optional<bool>(i % 2 == 0)});
    // Keys run from q:1.1 to q:4.10, ten to a group: i = 10 gives q:2.1.
    for (std::size_t i = 0; i < 40; ++i)
        p.pricing.unit_prices.push_back(
            {"q:" + std::to_string(i / 10 + 1) + "." + std::to_string(i % 10 + 1),
             n.between(1, 500)});
    return p;
}

}  // namespace zorv::bench
