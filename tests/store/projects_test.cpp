/*
 * Tests the Store calls that work on whole projects. A project is stored as the text of
 * model::write_project, and its name, client and plot number are copied into columns for the list.
 * Loading parses that text again, so damaged text is found by load_project or duplicate_project
 * and not when the row is inserted. The placeholder for a blank name belongs to the list alone;
 * the stored project keeps the name it was given.
 */
#include <gtest/gtest.h>

#include "model/project_json.hpp"
#include "store/project_meta.hpp"
#include "store/store.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

class Projects : public ::testing::Test {
  protected:
    zorv::testing::TempDir dir;
    Store store = std::move(Store::open(dir.path() / "zt.db").value());

    // Goes past the model's writer, so a row can hold text that does not parse.
    std::int64_t insert_text(std::string_view data) {
        return store.insert_project_row({"p", "", "", std::string(data)}).value();
    }
    // Counts the snapshots of all projects together, so it suits tests that save just one.
    std::int64_t version_count() {
        auto statement = store.db().prepare("SELECT count(*) FROM project_versions");
        EXPECT_TRUE(statement->step().value_or(false));
        return statement->column_int64(0);
    }
};

// The project, its stored text and the list columns are checked separately, because the columns
// are copies that could differ from the JSON.
TEST_F(Projects, CreateAndLoadRoundTrip) {
    model::Project project = model::Project::create("فيلا");
    project.info.client = "عميل";
    project.info.plot_no = "45";
    const std::int64_t id = store.create_project(project).value();
    EXPECT_EQ(store.load_project(id).value(), project);
    EXPECT_EQ(store.load_project_text(id).value(), model::write_project(project));
    const auto meta = store.list_projects().value().at(0);
    EXPECT_EQ(meta.name, "فيلا");
    EXPECT_EQ(meta.client, "عميل");
    EXPECT_EQ(meta.plot_no, "45");
}

// A name counts as blank when it is empty or all white space, Unicode spaces included. The test
// only decides whether to show the placeholder: a name with other characters is shown untrimmed.
TEST_F(Projects, DisplayNameOfBlankNames) {
    struct Case {
        std::string_view name;
        std::string_view shown;
    };
    const Case cases[] = {
        {"", "مشروع بدون اسم"},
        {"   ", "مشروع بدون اسم"},
        {"\xE3\x80\x80\t", "مشروع بدون اسم"},  // U+3000 is white space
        {"  برج ", "  برج "},                  // kept with its spaces
        {"\xE2\x80\x8B", "\xE2\x80\x8B"},      // U+200B is not white space
    };
    for (const auto& c : cases) {
        model::Project project;
        project.info.name = std::string(c.name);
        EXPECT_EQ(project_display_name(project), c.shown);
        const std::int64_t id = store.create_project(project).value();
        // The stored JSON keeps the name as it was.
        EXPECT_EQ(store.load_project(id).value().info.name, c.name);
    }
}

TEST_F(Projects, SaveWritesOnlyChangedContent) {
    model::Project project = model::Project::create("a");
    const std::int64_t id = store.create_project(project).value();
    // Writing an unchanged project gives the same text again, so the save is skipped. This holds
    // only as long as the writer turns equal projects into equal text.
    ASSERT_TRUE(store.save_project(id, project).has_value());
    EXPECT_EQ(version_count(), 0);
    project.info.name = "b";
    project.info.client = "c";
    project.info.plot_no = "9";
    ASSERT_TRUE(store.save_project(id, project).has_value());
    EXPECT_EQ(version_count(), 1);
    const auto meta = store.list_projects().value().at(0);
    EXPECT_EQ(meta.name, "b");
    EXPECT_EQ(meta.client, "c");
    EXPECT_EQ(meta.plot_no, "9");
    EXPECT_EQ(store.save_project(99, project).error().display(), "المشروع رقم 99 غير موجود");
}

// The given name replaces info.name even when it is empty, and the client comes along from the
// source, which stays unchanged.
TEST_F(Projects, DuplicateIsANewProjectUnderTheGivenName) {
    model::Project project = model::Project::create("أصل");
    project.info.client = "عميل";
    const std::int64_t source = store.create_project(project).value();
    const std::int64_t copy = store.duplicate_project(source, "").value();
    EXPECT_NE(copy, source);
    const auto loaded = store.load_project(copy).value();
    EXPECT_EQ(loaded.info.name, "");
    EXPECT_EQ(loaded.info.client, "عميل");
    EXPECT_EQ(store.load_project(source).value(), project);
    const auto list = store.list_projects().value();
    ASSERT_EQ(list.size(), 2U);
    // The copy comes first even if both rows were made in the same second, since equal times are
    // ordered by the higher id.
    EXPECT_EQ(list[0].id, copy);
    EXPECT_EQ(list[0].name, "مشروع بدون اسم");
    EXPECT_EQ(store.duplicate_project(77, "x").error(), StoreError::not_found(77));
}

// The parser's error follows the prefix with its position. In "{} x" the braces and the space take
// three bytes, so the x is at column 4; the second "info" ends at column 17. Empty text is an
// error too and not an empty project.
TEST_F(Projects, UnreadableStoredTextIsAJsonErrorWithItsPosition) {
    struct Case {
        std::string_view data;
        std::string_view text;
    };
    const Case cases[] = {
        {"{} x", "ملف المشروع تالف: trailing characters at line 1 column 4"},
        {"", "ملف المشروع تالف: EOF while parsing a value at line 1 column 0"},
        {R"({"info":{},"info":{}})",
         "ملف المشروع تالف: duplicate field `info` at line 1 column 17"},
    };
    for (const auto& c : cases) {
        const std::int64_t id = insert_text(c.data);
        const auto loaded = store.load_project(id);
        ASSERT_FALSE(loaded.has_value()) << c.data;
        EXPECT_EQ(loaded.error().kind(), StoreError::Kind::Json);
        EXPECT_EQ(loaded.error().display(), c.text);
        // A duplicate of it fails alike and stores nothing.
        EXPECT_EQ(store.duplicate_project(id, "x").error().display(), c.text);
    }
    // One row per insert_text and none from the failed duplicates.
    EXPECT_EQ(store.list_projects().value().size(), std::size(cases));
    // Text that reads, with white space after it, is a project.
    EXPECT_TRUE(store.load_project(insert_text("{}\n \r\t")).has_value());
}

TEST(ProjectMetaJson, EveryKeyInOrder) {
    json::Writer writer;
    // The values are given in the order id, name, client, plot_no, created_at, updated_at.
    // Negative numbers are written as they are, an empty client keeps its key, and quotes are
    // escaped while Arabic letters are not.
    write_project_meta(writer, {-7, "فيلا \"أ\"", "", "45", 1714555800, -1});
    EXPECT_EQ(writer.text(), R"({"id":-7,"name":"فيلا \"أ\"","client":"","plot_no":"45",)"
                             R"("created_at":1714555800,"updated_at":-1})");
}

}  // namespace
}  // namespace zorv::store
