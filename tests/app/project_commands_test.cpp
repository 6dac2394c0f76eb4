#include <gtest/gtest.h>

#include "app/commands_fixture.hpp"
#include "model/project_json.hpp"

namespace zorv::app {
namespace {

class ProjectCommands : public testing::CommandsTest {};

TEST_F(ProjectCommands, NewListLoadSaveDuplicateDelete) {
    login_as("eng");
    EXPECT_EQ(answer("new_project", R"({"name":" \t "})"), "ERR: اكتب اسم المشروع");
    const std::string id = answer("new_project", R"({"name":"  فيلا  "})");
    ASSERT_EQ(id, "1");

    const std::string loaded = answer("load_project", R"({"id":1})");
    auto project = model::read_project_text(loaded);
    ASSERT_TRUE(project) << loaded;
    EXPECT_EQ(project->info.name, "فيلا");
    EXPECT_EQ(project->info.floor_data.size(), 9U);

    // The floors list changed and saved: loading aligns the floor rows.
    project->settings.floors = {"الأرضي", "جديد"};
    project->info.client = "عميل";
    ASSERT_EQ(answer("save_project", R"({"id":1,"project":)" + model::write_project(*project) + "}"),
              "null");
    auto again = model::read_project_text(answer("load_project", R"({"id":1})"));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->info.floor_data.size(), 2U);
    EXPECT_EQ(again->info.floor_data[1].floor, "جديد");

    EXPECT_EQ(answer("duplicate_project", R"({"id":1,"name":"  "})"), "2");
    const std::string list = answer("list_projects");
    EXPECT_NE(list.find(R"("id":2,"name":"مشروع بدون اسم","client":"عميل")"), std::string::npos)
        << list;
    EXPECT_NE(list.find(R"("id":1,"name":"فيلا","client":"عميل")"), std::string::npos) << list;

    EXPECT_EQ(answer("delete_project", R"({"id":2})"), "null");
    EXPECT_EQ(answer("delete_project", R"({"id":2})"), "ERR: المشروع رقم 2 غير موجود");
    EXPECT_EQ(answer("load_project", R"({"id":7})"), "ERR: المشروع رقم 7 غير موجود");
    EXPECT_EQ(answer("save_project", R"({"id":7,"project":{}})"), "ERR: المشروع رقم 7 غير موجود");
}

}  // namespace
}  // namespace zorv::app
