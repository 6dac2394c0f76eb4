/*
 * Checks how wall and opening rows turn into totals per block type: areas, pieces, volume, waste,
 * mortar or adhesive, and the net area on each floor. The tests build rows with wall and hole, and
 * totals_of runs the row calculations before the summary, as the summary takes rows and their
 * results together. Block types are picked by position, so these checks rest on the order of the
 * settings' block list. Expected numbers come from default settings unless a test replaces the
 * floors or blocks.
 */
#include "engine/block_types.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

// Height 1 and an unset count make the row's area equal the number passed in, so the tests can
// state areas directly.
model::Blockwork wall(std::string floor, std::string type, double area) {
    model::Blockwork row;
    row.floor = std::move(floor);
    row.block_type = std::move(type);
    row.length = area;
    row.height = 1;
    return row;
}

// Works like wall, with the area carried by the width. The lintel is switched off, so the row
// stands for a plain hole in the wall.
model::Opening hole(std::string floor, std::string type, double area) {
    model::Opening row;
    row.floor = std::move(floor);
    row.block_type = std::move(type);
    row.width = area;
    row.height = 1;
    row.lintel = false;
    return row;
}

// Results are pushed in row order, so result i belongs to row i when both lists reach
// calc_block_types. Keep that pairing if the loops change: the floor and type are set on the row,
// while the area is worked out in the result.
BlockTotals totals_of(const model::Settings& settings, const std::vector<model::Blockwork>& walls,
                      const std::vector<model::Opening>& holes) {
    std::vector<BlockworkResult> wall_results;
    for (const auto& row : walls)
        wall_results.push_back(calc_blockwork(row));
    std::vector<OpeningResult> hole_results;
    for (const auto& row : holes)
        hole_results.push_back(calc_opening(settings, row));
    return calc_block_types(settings, walls, wall_results, holes, hole_results);
}

// Index of a default block type.
constexpr std::size_t black_20 = 2;
// Both indexes hold for the default block list only; a test that replaces settings.blocks has to
// count positions in its own list.
constexpr std::size_t white_20 = 5;

TEST(BlockTypes, BlackBlocksInPiecesWithMortar) {
    const model::Settings settings;
    const auto totals =
        totals_of(settings, {wall("الأرضي", "أسود 20", 110)}, {hole("الأرضي", "أسود 20", 10)});
    ASSERT_EQ(totals.types.size(), 7u);
    const auto& black = totals.types[black_20];
    EXPECT_EQ(black.name, "أسود 20");
    EXPECT_EQ(black.unit, "حبة");
    EXPECT_EQ(black.gross, 110);
    EXPECT_EQ(black.openings, 10);
    EXPECT_EQ(black.net, 100);
    // The piece count divides the net area of 100, not the gross 110, by 0.21 x 0.41 = 0.0861 m2
    // per block, giving about 1161.4 pieces. The volume uses the same net area: 100 x 0.2 = 20.
    const double pieces = 100 / (0.21 * 0.41);
    EXPECT_DOUBLE_EQ(black.pieces, pieces);
    EXPECT_DOUBLE_EQ(black.volume, 20);
    EXPECT_DOUBLE_EQ(black.qty, pieces);
    EXPECT_DOUBLE_EQ(black.qty_waste, 1.03 * pieces);
    EXPECT_NEAR(black.cement, 16.748, 5e-4);
    EXPECT_NEAR(black.sand, 0.598, 5e-4);
    EXPECT_EQ(black.adhesive, 0);
    EXPECT_EQ(totals.types[0].gross, 0);  // other types untouched
}

TEST(BlockTypes, WhiteBlocksInCubicMetresWithAdhesive) {
    const model::Settings settings;
    const auto totals = totals_of(settings, {wall("الأرضي", "أبيض 20", 100)}, {});
    const auto& white = totals.types[white_20];
    EXPECT_EQ(white.unit, "م3");
    // This type is measured by volume, so qty is 100 x 0.2 = 20 rather than a piece count. Waste
    // of 3 % makes it 20.6, and the adhesive of 5.15 is a quarter of that.
    EXPECT_DOUBLE_EQ(white.qty, 20);
    EXPECT_DOUBLE_EQ(white.qty_waste, 20.6);
    EXPECT_DOUBLE_EQ(white.adhesive, 5.15);
    EXPECT_EQ(white.cement, 0);
    EXPECT_EQ(white.sand, 0);
}

TEST(BlockTypes, OtherFamilyCountsPiecesWithoutMaterials) {
    model::Settings settings;
    // The trailing space in the first family name keeps it from matching the black family, so the
    // type gets pieces but no mortar or adhesive. The second type has a zero dimension; its volume
    // is still 100 x 0.2 = 20.
    settings.blocks = {{"حجر", "أسود ", 0.4, 0.2, 0.2, 10, 14, 0.5, 0.25},
                       {"بلا مقاس", "أسود", 0, 0.2, 0.2, 10, 14, 0.5, 0}};
    const auto totals =
        totals_of(settings, {wall("الأرضي", "حجر", 100), wall("الأرضي", "بلا مقاس", 100)}, {});
    const auto& stone = totals.types[0];
    EXPECT_EQ(stone.unit, "حبة");
    EXPECT_GT(stone.pieces, 0);
    EXPECT_EQ(stone.qty, stone.pieces);
    EXPECT_EQ(stone.cement, 0);
    EXPECT_EQ(stone.sand, 0);
    EXPECT_EQ(stone.adhesive, 0);
    // A block without a length gives no pieces rather than a division by zero.
    EXPECT_EQ(totals.types[1].pieces, 0);
    EXPECT_EQ(totals.types[1].qty, 0);
    EXPECT_DOUBLE_EQ(totals.types[1].volume, 20);
}

TEST(BlockTypes, NetByFloorIsClampedFloorByFloor) {
    model::Settings settings;
    settings.floors = {"الأرضي", "الأول", "السطح"};
    const auto totals = totals_of(
        settings,
        {wall("الأرضي", "أسود 20", 50), wall("الأول", "أسود 20", 30), wall("الأول", "أسود 20", 5),
         wall("ملحق", "أسود 20", 7), wall("الأرضي", "غير معروف", 99), wall("الأرضي", "أبيض 20", 4)},
        {hole("الأرضي", "أسود 20", 60), hole("الأول", "أسود 20", 10)});
    ASSERT_EQ(totals.net_by_floor.size(), 7u);
    // The ground floor has 50 - 60, which is cut to 0, and the first floor has 30 + 5 - 10 = 25.
    // The roof has no rows but keeps its place as 0, so columns stay lined up with
    // settings.floors.
    EXPECT_EQ(totals.net_by_floor[black_20], (std::vector<double>{0, 25, 0}));
    EXPECT_EQ(totals.net_by_floor[white_20], (std::vector<double>{4, 0, 0}));
    // The whole-project figures count the floor that is not listed too.
    EXPECT_EQ(totals.types[black_20].gross, 92);
    EXPECT_EQ(totals.types[black_20].openings, 70);
    // Gross is 50 + 30 + 5 + 7 = 92, less 70 of openings. The result of 22 differs from the
    // floors' sum of 25, because the ground floor's excess openings count here and the unlisted
    // floor's 7 is included.
    EXPECT_EQ(totals.types[black_20].net, 22);
}

TEST(BlockTypes, DuplicateNamesShareTheirRows) {
    model::Settings settings;
    settings.floors = {"الأرضي", "الأرضي"};
    settings.blocks = {settings.blocks[black_20], settings.blocks[black_20]};
    const auto totals = totals_of(settings, {wall("الأرضي", "أسود 20", 10)}, {});
    EXPECT_EQ(totals.types[0].gross, 10);
    EXPECT_EQ(totals.types[1].gross, 10);
    // Each duplicate gets the full area instead of a share, so adding up the entries would give 40
    // for a wall of 10.
    EXPECT_EQ(totals.net_by_floor, (std::vector<std::vector<double>>{{10, 10}, {10, 10}}));
}

TEST(BlockTypes, EmptySettings) {
    model::Settings settings;
    settings.floors.clear();
    // Without floors there is still one inner list for each of the seven types, each of them
    // empty. Without types, the wall row has nowhere to go and both outputs are empty.
    EXPECT_EQ(totals_of(settings, {wall("الأرضي", "أسود 20", 10)}, {}).net_by_floor,
              (std::vector<std::vector<double>>(7)));
    settings.blocks.clear();
    const auto none = totals_of(settings, {wall("الأرضي", "أسود 20", 10)}, {});
    EXPECT_TRUE(none.types.empty());
    EXPECT_TRUE(none.net_by_floor.empty());
}

TEST(BlockTypes, FamilyAndNamesMatchExactly) {
    const model::Settings settings;
    // The wall's type ends in a space, and names are compared without trimming, so its area
    // reaches none of the totals.
    const auto totals = totals_of(settings, {wall("الأرضي", "أسود 20 ", 10)}, {});
    for (const auto& type : totals.types)
        EXPECT_EQ(type.gross, 0);
}

}  // namespace
}  // namespace zorv::engine
