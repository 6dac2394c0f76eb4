/*
 * Checks how drawing without GL is set up through environment variables of this process, and how
 * those settings are kept from programs it starts. Each test first calls draw_without_gl, then
 * looks at the process environment and at the separate list made for other programs. Both
 * variables are process-wide, so the fixture clears them first and restores them afterwards.
 */
#include "shell/software_drawing.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorv::shell {
namespace {

constexpr const char* gdk_gl = "GDK_GL";
constexpr const char* dmabuf = "WEBKIT_DISABLE_DMABUF_RENDERER";

// Looks in the given list, not in the process environment; an unset name gives nullopt, which
// differs from a variable set to empty text.
std::optional<std::string> value_in(char** environment, const char* name) {
    const char* value = g_environ_getenv(environment, name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// This process's GDK_GL and DMA-BUF setting before the test, put back after.
class SoftwareDrawingTest : public ::testing::Test {
  protected:
    SoftwareDrawingTest() {
        for (auto* name : {gdk_gl, dmabuf}) {
            const char* value = g_getenv(name);
            // The value is copied before the unset, because the pointer from g_getenv may not
            // outlive a change to the environment.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            g_unsetenv(name);
        }
    }
    ~SoftwareDrawingTest() override {
        for (const auto& [name, value] : saved_)
            if (value)
                g_setenv(name, value->c_str(), TRUE);
            else
                g_unsetenv(name);
    }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SoftwareDrawingTest, ProgramsStartedFromHereKeepTheirOwnGl) {
    draw_without_gl();
    EXPECT_STREQ(g_getenv(gdk_gl), "disable");
    EXPECT_STREQ(g_getenv(dmabuf), "1");
    char** others = environment_for_other_programs();
    EXPECT_EQ(value_in(others, gdk_gl), std::nullopt);
    EXPECT_EQ(value_in(others, dmabuf), std::nullopt);
    // PATH shows that the list is a real environment with two names taken out, not an empty one.
    EXPECT_NE(value_in(others, "PATH"), std::nullopt);
    g_strfreev(others);
}

TEST_F(SoftwareDrawingTest, WhatTheUserSetStaysForThisProgramAndTheOthers) {
    g_setenv(gdk_gl, "always", TRUE);
    draw_without_gl();
    EXPECT_STREQ(g_getenv(gdk_gl), "always");
    char** others = environment_for_other_programs();
    // The user's value is passed on, while the DMA-BUF setting, which was unset before
    // draw_without_gl, is not.
    EXPECT_EQ(value_in(others, gdk_gl), "always");
    EXPECT_EQ(value_in(others, dmabuf), std::nullopt);
    g_strfreev(others);
}

}  // namespace
}  // namespace zorv::shell
