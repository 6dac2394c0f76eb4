/*
 * Covers what a launch does with its arguments: finding a project document or a CAD folder, making
 * document paths absolute, and handing a second launch to the running application. In that last
 * step the values go into guarded slots of the state, while the event sent to the page carries
 * only null. A Guarded value refuses further use once a call inside it has thrown.
 */
#include "app/application.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "app/command_line.hpp"
#include "app/fake_host.hpp"
#include "support/temp_home.hpp"

namespace zorv::app {
namespace {

TEST(CommandLine, FindsAProjectDocumentThatExists) {
    testing::TempDir dir;
    const auto file = (dir.path() / "Villa.ZVPROJ").string();
    std::ofstream(file) << "{}";
    std::filesystem::create_directory(dir.path() / "folder.zvproj");
    const auto folder = (dir.path() / "folder.zvproj").string();
    const auto missing = (dir.path() / "missing.zvproj").string();
    // The byte FF does not occur in valid UTF-8. The file is created, so its name and not its
    // absence is the reason it is passed over.
    const auto not_utf8 = (dir.path() / "\xff.zvproj").string();
    std::ofstream(not_utf8) << "{}";

    // The scan goes past a folder with a matching extension, a missing file and an empty argument
    // before it reaches the document. The extension matches in any case.
    EXPECT_EQ(find_project_file_arg({"zorv", folder, missing, "", file}), file);
    EXPECT_EQ(find_project_file_arg({file}), std::nullopt);  // the program's own path
    EXPECT_EQ(find_project_file_arg({"zorv", missing}), std::nullopt);
    // A name that is not UTF-8 cannot reach the page as text.
    EXPECT_EQ(find_project_file_arg({"zorv", not_utf8}), std::nullopt);
}

// Every argument the document scan tests is made absolute; switches and
// other arguments stay as written.
TEST(CommandLine, DocumentArgumentsAreReadInTheLaunchFolder) {
    // The extension decides, so "-x.ZVPROJ" is treated as a document despite its dash. The ".." is
    // kept and not resolved.
    const std::vector<std::string> args = {
        "zorv", "Villa.zvproj", "/abs/b.zvproj", "-x.ZVPROJ", "../up.zvproj", "--cad-send", "x", "",
    };
    EXPECT_EQ(with_absolute_documents(args, "/home/u/Documents"),
              (std::vector<std::string>{"zorv", "/home/u/Documents/Villa.zvproj", "/abs/b.zvproj",
                                        "/home/u/Documents/-x.ZVPROJ",
                                        "/home/u/Documents/../up.zvproj", "--cad-send", "x", ""}));
    EXPECT_EQ(with_absolute_documents({"a.zvproj", "b.zvproj"}, "/d")[0],
              "a.zvproj");  // the program
    // An empty or relative launch folder is taken from the current folder of the process.
    const auto here = std::filesystem::current_path();
    EXPECT_EQ(with_absolute_documents({"zorv", "a.zvproj"}, "")[1], (here / "a.zvproj").string());
    EXPECT_EQ(with_absolute_documents({"zorv", "a.zvproj"}, "sub")[1],
              (here / "sub/a.zvproj").string());
}

TEST(CommandLine, FindsTheFolderAfterTheFirstCadSend) {
    // Quotes around the folder are stripped, and an argument of nothing but quotes counts as no
    // folder. The first switch wins, and one at the end has no value to give.
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> folder;
    } cases[] = {
        {{"zorv", "--cad-send", "\"/home/u/ZORV/CAD/x\""}, "/home/u/ZORV/CAD/x"},
        {{"zorv", "--cad-send", "a", "--cad-send", "b"}, "a"},
        {{"zorv", "--cad-send"}, std::nullopt},
        {{"zorv", "--cad-send", "\"\"\""}, std::nullopt},
        {{"zorv", "x"}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_cad_send_arg(c.args), c.folder);
}

TEST(Application, SecondLaunchKeepsTheLatestValuesAndTellsThePage) {
    // Declared first, so it is in place before setup creates the data folder and is removed only
    // after the application is gone.
    testing::TempHome home;
    testing::FakeHost host;
    auto app = Application::setup(host, {"zorv"});
    ASSERT_TRUE(app) << app.error();
    const auto first = (home.path() / "a.zvproj").string();
    const auto second = (home.path() / "b.zvproj").string();
    std::ofstream(first) << "{}";
    std::ofstream(second) << "{}";

    (*app)->on_second_instance({"zorv"}, "/home/u");
    EXPECT_TRUE(host.events.empty());
    (*app)->on_second_instance({"zorv", first, "--cad-send", "/cad"}, "/home/u");
    (*app)->on_second_instance({"zorv", second}, "/home/u");
    EXPECT_EQ(host.events,
              (std::vector<std::pair<std::string, std::string>>{
                  {"open-file", "null"}, {"cad-send", "null"}, {"open-file", "null"}}));
    auto& state = (*app)->state();
    // The outer value() is for the lock, the dereference for the slot. The second document
    // replaced the first, while "/cad" stayed because the last launch named no folder.
    EXPECT_EQ(state.pending_open.with([](auto& slot) { return *slot; }).value(), second);
    EXPECT_EQ(state.pending_cad_send.with([](auto& slot) { return *slot; }).value(), "/cad");
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / ".local/share/app.zorv.desktop"));
}

TEST(Guarded, AFailureInsideTheLockPoisonsItForGood) {
    Guarded<int> value(1);
    EXPECT_EQ(value.with([](int& v) { return ++v; }).value(), 2);
    // The exception still reaches the caller; the calls after it get an error in place of the
    // value.
    EXPECT_THROW((void)value.with([](int&) -> int { throw std::runtime_error("boom"); }),
                 std::runtime_error);
    EXPECT_EQ(value.with([](int& v) { return v; }).error(),
              "poisoned lock: another task failed inside");
    // A call that returns nothing reports the failure in the same way.
    EXPECT_EQ(value.with([](int&) {}).error(), "poisoned lock: another task failed inside");
}

}  // namespace
}  // namespace zorv::app
