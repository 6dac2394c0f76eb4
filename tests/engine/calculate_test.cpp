/*
 * Runs the whole calculation on small projects and checks both the result structure and the JSON
 * written from it. Most tests start from empty_project or one_of_each, adjust a few rows, call
 * calculate, and then read the result directly or through json_of. The JSON tests fix key order
 * and number format, so renaming or moving a member in the writer shows up here. The last tests
 * cover the step where concrete below ground is summed and then deducted from the excavated
 * volume.
 */
#include "engine/calculate.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/result_json.hpp"

namespace zorv::engine {
namespace {

// Every object key of a compact JSON text, in document order.
std::vector<std::string> keys_in_order(std::string_view json) {
    // Scans from quote to quote, so braces and colons inside strings are never looked at. The text
    // must be well-formed, since the inner loop runs until it meets a closing quote.
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '"') continue;
        std::size_t end = i + 1;
        // A backslash skips two characters, so an escaped quote does not end the string.
        while (json[end] != '"')
            end += json[end] == '\\' ? 2u : 1u;
        // A string is a key when a colon follows its closing quote directly. In {"a":"b"} this
        // takes a and passes over b, which is followed by a brace; a space before the colon would
        // hide the key.
        if (end + 1 < json.size() && json[end + 1] == ':')
            keys.emplace_back(json.substr(i + 1, end - i - 1));
        // Moves onto the closing quote, which the loop's increment then steps past. Otherwise that
        // quote would be read as the start of another string.
        i = end;
    }
    return keys;
}

std::string json_of(const CalcResult& result) {
    json::Writer writer;
    // The function below writes members without the enclosing braces, so the object has to be
    // opened and closed around it.
    writer.begin_object();
    write_calc_result_members(writer, result);
    writer.end_object();
    return writer.take();
}

// A default project already lists floors and block types. Clearing both is what makes the block
// tables come out empty too.
model::Project empty_project() {
    model::Project project;
    project.settings.floors.clear();
    project.settings.blocks.clear();
    return project;
}

TEST(Calculate, EmptyProject) {
    const auto result = calculate(empty_project());
    EXPECT_TRUE(result.footings.empty());
    EXPECT_TRUE(result.beams.empty());
    EXPECT_TRUE(result.earthworks.rows.empty());
    EXPECT_EQ(result.earthworks.backfill, 0);
    EXPECT_EQ(result.buried.blinding + result.buried.footings + result.buried.tie_beams +
                  result.buried.necks + result.buried.basement_walls + result.buried.raft +
                  result.buried.sog + result.buried.misc_plain,
              0);

    const std::string text = json_of(result);
    // Comparing the complete text shows that empty tables are written as [] instead of being left
    // out, and that zero volumes keep their decimal point as 0.0.
    EXPECT_EQ(text, R"({"earthworks":{"rows":[],"total":0.0,"excavation":0.0,"manual":0.0,)"
                    R"("deducted":0.0,"backfill":0.0,"trucks":0.0,"replacement":0.0},)"
                    R"("buried":{"blinding":0.0,"footings":0.0,"tie_beams":0.0,"necks":0.0,)"
                    R"("basement_walls":0.0,"raft":0.0,"sog":0.0,"misc_plain":0.0},)"
                    R"("footings":[],"tie_beams":[],"columns":[],"walls":[],"slabs":[],"beams":[],)"
                    R"("stairs":[],"misc":[],"blocks":[],"openings":[],"block_types":[],)"
                    R"("block_net_by_floor":[]})");
}

TEST(Calculate, DefaultSettingsGiveBlockTypesAndFloorsWithoutRows) {
    const auto result = calculate(model::Project{});
    ASSERT_EQ(result.block_types.size(), 7u);
    EXPECT_EQ(result.block_types[0].name, "أسود 10");
    EXPECT_EQ(result.block_types[0].qty, 0);
    ASSERT_EQ(result.block_net_by_floor.size(), 7u);
    // The default settings list nine floors, so each type has nine zeros even when no wall has
    // been entered.
    EXPECT_EQ(result.block_net_by_floor[0], std::vector<double>(9, 0.0));
}

// A project with one row in every table.
model::Project one_of_each() {
    // The rows with dimensions are chosen for easy volumes, which later tests rely on: 10 x 10 x 2
    // = 200 dug, a wall of 4 x 2 x 0.25 = 2 and a slab of 5 x 4 x 0.1 = 2. Rows added as {} have
    // no dimensions and serve to make their record appear. Keep one row per table, because the key
    // order test expects each record once.
    model::Project project = empty_project();
    project.settings.floors = {"الأرضي"};
    project.settings.blocks = {model::Settings().blocks[2]};
    project.excavation.push_back({"", "حفر عام", {}, 10, 10, 2});
    model::Footing footing;
    footing.length = 2;
    footing.width = 1.5;
    footing.depth = 0.6;
    project.footings.push_back(footing);
    model::TieBeam tie_beam;
    tie_beam.width = 0.3;
    tie_beam.depth = 0.6;
    tie_beam.length = 5;
    tie_beam.stirrup = {8, 200, {}};
    project.tie_beams.push_back(tie_beam);
    model::Column column;
    column.floor = "رقاب الأعمدة";
    // With no length given, the column is square: 0.3 x 0.3 x 1 = 0.09, the neck volume expected
    // further down.
    column.width = 0.3;
    column.height = 1;
    project.columns.push_back(column);
    model::ConcreteWall wall;
    wall.location = "مسبح";
    wall.length = 4;
    wall.height = 2;
    wall.thickness = 0.25;
    project.walls.push_back(wall);
    model::Slab slab;
    slab.kind = "بلاطة على التربة";
    slab.x = 5;
    slab.y = 4;
    slab.thickness = 0.1;
    project.slabs.push_back(slab);
    model::Beam beam;
    // The single part makes the nested parts record appear in the JSON.
    beam.parts.push_back({});
    project.beams.push_back(beam);
    project.stairs.push_back({});
    project.misc.push_back({});
    project.blockwork.push_back({});
    project.openings.push_back({});
    return project;
}

TEST(Calculate, EveryRecordWritesItsKeysInOrder) {
    const auto text = json_of(calculate(one_of_each()));
    // Each inner list starts with the table's own key, followed by the keys of its one record. The
    // beam keys from floor to check come twice, first for the beam and then for its part, which
    // has no beam key. The last table holds plain number arrays, so it adds nothing but its name.
    const std::vector<std::string> record_keys[] = {
        {"earthworks", "rows", "qty", "check", "total", "excavation", "manual", "deducted",
         "backfill", "trucks", "replacement"},
        {"buried", "blinding", "footings", "tie_beams", "necks", "basement_walls", "raft", "sog",
         "misc_plain"},
        {"footings", "concrete", "blinding", "bot_l", "bot_b", "top_l", "top_b", "steel", "ratio",
         "check"},
        {"tie_beams", "concrete", "blinding", "top", "bot", "extra_top", "extra_bot", "side",
         "stirrup_count", "stirrup_len", "stirrups", "steel", "ratio", "check"},
        {"columns", "concrete", "main1", "main2", "tie_count", "tie_len", "ties", "steel", "ratio",
         "check"},
        {"walls", "concrete", "vertical", "horizontal", "steel", "ratio", "check"},
        {"slabs", "concrete", "bot_x", "bot_y", "top_x", "top_y", "extra", "steel", "ratio",
         "check"},
        {"beams",         "beam",        "floor",    "length",      "concrete",
         "extra_len",     "continuous",  "extra",    "stirrup_dia", "stirrup_dist",
         "stirrup_count", "stirrup_len", "stirrups", "steel",       "ratio",
         "check",         "parts",       "floor",    "length",      "concrete",
         "extra_len",     "continuous",  "extra",    "stirrup_dia", "stirrup_dist",
         "stirrup_count", "stirrup_len", "stirrups", "steel",       "ratio",
         "check"},
        {"stairs", "slope_len", "concrete", "main", "dist", "top", "steel", "ratio", "check"},
        {"misc", "qty", "steel", "check"},
        {"blocks", "area", "check"},
        {"openings", "area", "lintel_len", "concrete", "long_steel", "stirrups", "check"},
        {"block_types", "name", "unit", "gross", "openings", "net", "pieces", "volume", "qty",
         "qty_waste", "cement", "sand", "adhesive"},
        {"block_net_by_floor"},
    };
    std::vector<std::string> expected;
    for (const auto& keys : record_keys)
        expected.insert(expected.end(), keys.begin(), keys.end());
    EXPECT_EQ(keys_in_order(text), expected);
}

TEST(Calculate, WritesCountsAsNumbersArraysAndNonFiniteAsNull) {
    auto project = one_of_each();
    project.tie_beams.push_back(project.tie_beams[0]);
    // Only the copy gets a spacing of 0, so the text holds one normal stirrup count and one that
    // is not finite.
    project.tie_beams[1].stirrup.spacing = 0;
    const auto text = json_of(calculate(project));
    // The count is 5 / 0.2 + 1 = 26, written as 26.0 although it is whole. The length shows that
    // doubles are written with full precision, not rounded to 1.56.
    EXPECT_NE(text.find(R"("stirrup_count":26.0,"stirrup_len":1.5599999999999998,)"),
              std::string::npos);
    // JSON has no way to write infinity or NaN as a number, so null takes its place.
    EXPECT_NE(text.find(R"("stirrup_count":null,)"), std::string::npos);
    EXPECT_NE(text.find(R"("extra_len":[0.0,0.0,0.0,0.0],"continuous":[0.0,0.0,0.0,0.0,0.0],)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("block_net_by_floor":[[0.0]])"), std::string::npos);
    EXPECT_NE(text.find(R"("check":"⚠ أبعاد ناقصة")"), std::string::npos);
}

TEST(Calculate, ResultsFollowTheRows) {
    // Enough rows to be worked out in several slices side by side.
    auto project = empty_project();
    for (int length = 1; length <= 300; ++length) {
        model::Blockwork row;
        // Each row gets a different area, equal to its position plus one, so a result that lands
        // in the wrong place is noticed.
        row.length = length;
        row.height = 1;
        project.blockwork.push_back(row);
    }
    const auto result = calculate(project);
    ASSERT_EQ(result.blocks.size(), 300u);
    for (std::size_t i = 0; i < result.blocks.size(); ++i)
        ASSERT_EQ(result.blocks[i].area, static_cast<double>(i + 1)) << i;
}

TEST(BuriedVolumes, SumsTheBelowGroundConcrete) {
    model::Project project = one_of_each();
    // Category, volume and two sides of 1 make the concrete equal to the number passed in. The
    // volumes 1, 2, 4 and 8 are powers of two, so a sum tells exactly which rows went into it.
    auto add_misc = [&](std::string category, double volume) {
        model::MiscConcrete row;
        row.category = std::move(category);
        row.length = volume;
        row.width = 1;
        row.height = 1;
        project.misc.push_back(row);
    };
    add_misc("فرشة نظافة إضافية", 1);
    add_misc("دكة / طبانات", 2);
    add_misc("خرسانة عادية أخرى", 4);
    add_misc("خرسانة مسلحة أخرى", 8);
    auto column = project.columns[0];
    column.floor = "رقاب الأعمدة ";  // a trailing space: not a neck
    project.columns.push_back(column);
    auto wall = project.walls[0];
    wall.location = "خزان أرضي";
    project.walls.push_back(wall);
    wall.location = "جدار سرداب";
    project.walls.push_back(wall);
    wall.location = "بئر مصعد";
    project.walls.push_back(wall);
    auto slab = project.slabs[0];
    slab.kind = "لبشة";
    slab.thickness = 0.5;
    project.slabs.push_back(slab);

    const auto result = calculate(project);
    const auto& buried = result.buried;
    // The extra blinding row adds its 1 to the blinding under the footing and the tie beam,
    // instead of counting as plain concrete.
    EXPECT_DOUBLE_EQ(buried.blinding,
                     result.footings[0].blinding + result.tie_beams[0].blinding + 1);
    EXPECT_DOUBLE_EQ(buried.footings, result.footings[0].concrete);
    EXPECT_DOUBLE_EQ(buried.tie_beams, result.tie_beams[0].concrete);
    // The second column has the same size, so a match that ignored the trailing space would give
    // 0.18.
    EXPECT_DOUBLE_EQ(buried.necks, 0.09);
    // The project now has four walls of 2 m3 each at four different locations, and three of those
    // locations count as basement walls.
    EXPECT_DOUBLE_EQ(buried.basement_walls, 3 * 2);
    EXPECT_DOUBLE_EQ(buried.sog, 2);
    // The slab kind decides the sum: the raft is 5 x 4 x 0.5 = 10, and the slab on soil stays
    // apart with 2.
    EXPECT_DOUBLE_EQ(buried.raft, 10);
    // This is 2 + 4. The reinforced row of 8 stays out of the plain concrete.
    EXPECT_DOUBLE_EQ(buried.misc_plain, 6);

    // The default backfill deducts blinding, footings, tie beams, necks and
    // basement walls from the 200 m3 dug.
    EXPECT_DOUBLE_EQ(result.earthworks.deducted, buried.blinding + buried.footings +
                                                     buried.tie_beams + buried.necks +
                                                     buried.basement_walls);
    EXPECT_DOUBLE_EQ(result.earthworks.backfill, 200 - result.earthworks.deducted);
}

TEST(BuriedVolumes, PairsRowsWithResultsOverTheShorterList) {
    model::Project project = one_of_each();
    CalcResult results = calculate(project);
    // The results were calculated before this row was added, so there are two walls and one
    // result. The sum stops after the first pair and stays at 2 instead of reading past the
    // results.
    project.walls.push_back(project.walls[0]);  // a row without a result
    EXPECT_DOUBLE_EQ(sum_buried_volumes(project, results).basement_walls, 2);
    results.walls.push_back(results.walls[0]);
    project.walls.clear();  // results without rows
    EXPECT_EQ(sum_buried_volumes(project, results).basement_walls, 0);
}

}  // namespace
}  // namespace zorv::engine
