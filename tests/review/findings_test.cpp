/*
 * Checks how FindingList groups findings. Calls to add_finding with the same rule, sheet and
 * message collect their rows in one finding, while append puts in a finished finding that stays
 * separate. Each test fills a list in a chosen order and compares what take returns, so both the
 * grouping and the order of first appearance are pinned.
 */
#include "review/findings.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::finding;

constexpr Rule rule_a{"a.rule", FindingLevel::warn, "ACI 318-19 a"};
constexpr Rule rule_b{"b.rule", FindingLevel::info, "ACI 318-19 b"};

TEST(FindingListTest, SameRuleSheetAndMessageShareOneFinding) {
    FindingList list;
    list.add_finding(rule_a, "slabs", 0, "S1", "m");
    // The mark is not part of what is compared: row 3 joins the first finding, which keeps its
    // mark S1. The call after it has no row, so it joins without adding one.
    list.add_finding(rule_a, "slabs", 3, "other mark", "m");
    list.add_finding(rule_a, "slabs", std::nullopt, "", "m");
    EXPECT_EQ(list.take(), (std::vector<Finding>{finding(FindingLevel::warn, "a.rule", "slabs",
                                                         {0, 3}, "S1", "m", "ACI 318-19 a")}));
}

TEST(FindingListTest, AnyDifferenceStartsANewFindingInOrder) {
    FindingList list;
    list.add_finding(rule_a, "slabs", 0, "", "m");
    list.add_finding(rule_a, "stairs", 1, "", "m");
    list.add_finding(rule_b, "slabs", 2, "", "m");
    list.add_finding(rule_a, "slabs", 3, "", "m ");
    // Matches the very first call although four others lie between, so its row joins items[0] and
    // six calls leave five findings. The message of row 3 differs only by a trailing space, which
    // is enough to keep it apart.
    list.add_finding(rule_a, "slabs", 4, "", "m");
    list.add_finding(rule_a, "settings", std::nullopt, "cov_b", "n");
    const std::vector<Finding> items = list.take();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].rows, (std::vector<std::size_t>{0, 4}));
    EXPECT_EQ(items[1].sheet, "stairs");
    EXPECT_EQ(items[2].rule, "b.rule");
    EXPECT_EQ(items[2].level, FindingLevel::info);
    EXPECT_EQ(items[3].message, "m ");
    EXPECT_EQ(items[4].rows, std::vector<std::size_t>{});
}

TEST(FindingListTest, AppendedFindingsNeverMerge) {
    FindingList list;
    const Finding grouped =
        finding(FindingLevel::info, "a.rule", "slabs", {1, 2}, "A، B", "m", "ACI 318-19 a");
    list.append(grouped);
    // Has the rule id, sheet and message of the appended finding, yet starts its own finding
    // instead of adding row 5 to rows 1 and 2.
    list.add_finding(rule_a, "slabs", 5, "", "m");
    list.append(grouped);
    const std::vector<Finding> items = list.take();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], grouped);
    EXPECT_EQ(items[1].rows, std::vector<std::size_t>{5});
    EXPECT_EQ(items[2], grouped);
}

}  // namespace
}  // namespace zorv::review
