/*
 * Checks the area and the status text of a single blockwork row through a table of cases. Area and
 * status are separate outcomes: a row may have a full area and still carry a warning.
 */
#include "engine/blockwork.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

TEST(Blockwork, AreaAndStatus) {
    struct Case {
        const char* name;
        std::string floor, block_type;
        std::optional<double> count, length, height;
        double area;
        std::string_view check;
    };
    const Case cases[] = {
        {"complete", "الأرضي", "أسود 20", {}, 10, 3, 30, "✓"},
        {"count 2", "الأرضي", "أسود 20", 2, 10, 3, 60, "✓"},
        {"count 0", "الأرضي", "أسود 20", 0, 10, 3, 0, "✓"},
        {"no height", "الأرضي", "أسود 20", {}, 10, {}, 0, "⚠ أبعاد ناقصة"},
        {"no floor", "", "أسود 20", {}, 10, 3, 30, "⚠ حدد الدور/النوع"},
        {"no type", "الأرضي", "", {}, 10, 3, 30, "⚠ حدد الدور/النوع"},
    };
    for (const auto& c : cases) {
        model::Blockwork row;
        row.floor = c.floor;
        row.block_type = c.block_type;
        row.count = c.count;
        row.length = c.length;
        row.height = c.height;
        const auto result = calc_blockwork(row);
        EXPECT_DOUBLE_EQ(result.area, c.area) << c.name;
        EXPECT_EQ(result.check, c.check) << c.name;
    }
}

}  // namespace
}  // namespace zorv::engine
