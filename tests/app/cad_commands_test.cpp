#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/commands_fixture.hpp"

namespace zorv::app {
namespace {

class CadCommands : public testing::CommandsTest {
protected:
    std::filesystem::path make_export(const std::filesystem::path& folder, bool with_tables) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "quantities.csv") << "a,b\n1,2\n";
        if (with_tables) std::ofstream(folder / "tables_raw.csv") << "جدول";
        return folder;
    }
    std::string hand_over(const std::filesystem::path& folder) {
        application->on_second_instance({"zorv", "--cad-send", "\"" + folder.string() + "\""}, "/elsewhere");
        return folder.string();
    }
};

TEST_F(CadCommands, TakesAHandedOverExportOnce) {
    const auto folder = make_export(home.path() / "ZORV/CAD/برج", true);
    hand_over(folder);
    login_as("view");
    const std::string answer_text = answer("take_cad_send");
    EXPECT_TRUE(answer_text.starts_with(R"({"folder":")" + folder.string() +
                                        R"(","project":"برج","modified":)"))
        << answer_text;
    EXPECT_TRUE(answer_text.ends_with(R"(,"quantities":"a,b\n1,2\n","tables":"جدول"})"))
        << answer_text;
    EXPECT_EQ(answer("take_cad_send"), "null");
}

TEST_F(CadCommands, WaitsForALoginAndRefusesFoldersOutsideTheCadFolder) {
    const auto outside = make_export(home.path() / "elsewhere", false);
    hand_over(outside);
    ASSERT_TRUE(call("logout"));
    EXPECT_EQ(answer("take_cad_send"), "ERR: يجب تسجيل الدخول أولاً");
    std::filesystem::create_directories(home.path() / "ZORV/CAD");
    login_as("eng");
    EXPECT_EQ(answer("take_cad_send"), "ERR: التصدير مش في " + (home.path() / "ZORV/CAD").string() +
                                           " — استخدم «جلب آخر تصدير من الأوتوكاد»");
    EXPECT_EQ(answer("take_cad_send"), "null");

    const auto inside = home.path() / "ZORV/CAD/x";
    std::filesystem::create_directories(inside);
    hand_over(inside);
    EXPECT_EQ(answer("take_cad_send"), "ERR: تعذّر قراءة quantities.csv: No such file or directory");
    make_export(inside, false);
    hand_over(inside);
    EXPECT_TRUE(answer("take_cad_send").ends_with(R"("tables":null})"));
}

}  // namespace
}  // namespace zorv::app
