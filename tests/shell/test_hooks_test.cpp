/*
 * Checks that scripted dialog answers, one per line, are parsed into a queue and handed out one
 * per dialog, after which a dialog counts as cancelled.
 */
#include "shell/test_hooks.hpp"

#include <gtest/gtest.h>

namespace zorv::shell {
namespace {

using Answers = std::deque<std::optional<std::filesystem::path>>;

TEST(TestHooks, DialogAnswersAreTakenInTurnThenCancelled) {
    // Four lines give three answers, because the blank one is skipped.
    EXPECT_EQ(read_dialog_answers("/tmp/a b.pdf\ncancel\n\n/tmp/c.zvproj"),
              (Answers{"/tmp/a b.pdf", std::nullopt, "/tmp/c.zvproj"}));
    EXPECT_TRUE(read_dialog_answers("").empty());

    auto dialogs = scripted_dialogs(read_dialog_answers("/tmp/a.pdf\ncancel"));
    const app::Host::FileDialog any;
    EXPECT_EQ(dialogs(nullptr, any), std::filesystem::path("/tmp/a.pdf"));
    EXPECT_EQ(dialogs(nullptr, any), std::nullopt);
    EXPECT_EQ(dialogs(nullptr, any), std::nullopt);
}

}  // namespace
}  // namespace zorv::shell
