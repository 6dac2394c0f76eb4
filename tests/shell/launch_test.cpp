/*
 * Checks how the program's arguments become launch options, where the first argument is not read
 * as a switch, and how the main window's first size is fitted to a screen that may be unknown.
 */
#include "shell/launch.hpp"

#include <gtest/gtest.h>

#include "shell/window_size.hpp"

namespace zorv::shell {
namespace {

TEST(Launch, AutomationIsATestBuildsSwitch) {
    const bool test_build =
#ifdef ZORV_TEST_BUILD
        true;
#else
        false;
#endif
    EXPECT_EQ(read_launch_options({"zorv", "--automation"}).automation, test_build);
    EXPECT_FALSE(read_launch_options({"--automation"}).automation);  // the program's own path
    EXPECT_FALSE(read_launch_options({"zorv", "Villa.zvproj"}).automation);
}

TEST(WindowSize, TheWindowFitsTheScreenButNotBelowItsMinimum) {
    const struct {
        std::optional<Size> screen;
        Size first;
    } cases[] = {
        {std::nullopt, {1366, 820}},    {Size{1920, 1050}, {1366, 820}},
        {Size{1366, 738}, {1366, 738}},  // a 1366 × 768 laptop with its panel
        {Size{1280, 984}, {1280, 820}}, {Size{800, 600}, {1024, 640}},
    };
    // At 1280 × 984 just the width shrinks; at 800 × 600 the minimum wins and the window exceeds
    // the screen.
    for (const auto& c : cases)
        EXPECT_EQ(fit_window_size(main_window_size, main_window_minimum, c.screen), c.first);
}

}  // namespace
}  // namespace zorv::shell
