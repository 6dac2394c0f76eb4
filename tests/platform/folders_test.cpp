#include "platform/folders.hpp"

#include <gtest/gtest.h>

namespace zorv::platform {
namespace {

TEST(FoldersTest, WindowsCadFolderFollowsTheSystemDrive) {
    const struct {
        std::optional<std::string> system_drive;
        std::string expected;
    } cases[] = {
        {"D:", "D:\\ZORV\\CAD"},
        {std::nullopt, "C:\\ZORV\\CAD"},  // unset or not valid Unicode
        {"", "\\ZORV\\CAD"},              // empty kept
        {" E: ", " E: \\ZORV\\CAD"},      // not trimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows_cad_dir(c.system_drive), c.expected);
}

}  // namespace
}  // namespace zorv::platform
