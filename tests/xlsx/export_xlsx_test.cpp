#include "xlsx/export_xlsx.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "sample_projects.hpp"
#include "support/temp_home.hpp"

namespace zorv::xlsx {
namespace {

namespace fs = std::filesystem;

constexpr const char* open_in_excel = "تعذّر حفظ الملف (هل هو مفتوح في Excel؟): ";
constexpr const char* save_failed = "تعذّر حفظ الملف: ";

std::string read_bytes(const fs::path& path) {
    std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ExportXlsx : public ::testing::Test {
  protected:
    std::expected<void, std::string> run(const fs::path& target) {
        return export_xlsx(project, boq::calculate_with_bill(project), target);
    }

    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            found.insert(entry.path().filename().string());
        return found;
    }

    testing::TempDir folder;
    model::Project project = testing::priced_project();
};

TEST_F(ExportXlsx, WritesTheTargetAndNothingElse) {
    const auto target = folder.path() / "فيلا - ZORV.xlsx";
    ASSERT_TRUE(run(target)) << run(target).error();
    EXPECT_EQ(names(), std::set<std::string>{"فيلا - ZORV.xlsx"});
    EXPECT_EQ(read_bytes(target).substr(0, 2), "PK");
}

TEST_F(ExportXlsx, ReplacesAnEarlierFile) {
    const auto target = folder.path() / "bill.xlsx";
    write_bytes(target, "an older workbook");
    ASSERT_TRUE(run(target));
    const std::string first = read_bytes(target);
    EXPECT_EQ(first.substr(0, 2), "PK");
    project.info.name = "اسم آخر";
    ASSERT_TRUE(run(target));
    EXPECT_NE(read_bytes(target), first);
    EXPECT_EQ(names(), std::set<std::string>{"bill.xlsx"});
}

// The folder the temporary file goes to may hold a file of that name that is
// none of ours; it is left alone, and a free name is taken instead.
TEST_F(ExportXlsx, LeavesFilesWithTheTemporaryNameAlone) {
    const auto target = folder.path() / "bill.xlsx";
    write_bytes(folder.path() / "bill.tmp.xlsx", "someone's file");
    write_bytes(folder.path() / "bill.tmp-2.xlsx", "another one");
    ASSERT_TRUE(run(target));
    EXPECT_EQ(read_bytes(folder.path() / "bill.tmp.xlsx"), "someone's file");
    EXPECT_EQ(read_bytes(folder.path() / "bill.tmp-2.xlsx"), "another one");
    EXPECT_EQ(names(), (std::set<std::string>{"bill.xlsx", "bill.tmp.xlsx", "bill.tmp-2.xlsx"}));
}

// A link under the temporary name is not followed to write somewhere else.
TEST_F(ExportXlsx, DoesNotFollowALinkAtTheTemporaryName) {
    const auto elsewhere = folder.path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_symlink(elsewhere / "victim.xlsx", folder.path() / "bill.tmp.xlsx");
    ASSERT_TRUE(run(folder.path() / "bill.xlsx"));
    EXPECT_FALSE(fs::exists(elsewhere / "victim.xlsx"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "bill.tmp.xlsx"));
}

// As when Excel holds the target open: the rename fails, the temporary file
// goes, and what is at the target stays.
TEST_F(ExportXlsx, FailedRenameLeavesNoTemporaryFile) {
    const auto target = folder.path() / "bill.xlsx";
    fs::create_directory(target);
    write_bytes(target / "inside", "kept");
    const auto result = run(target);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), std::string(open_in_excel) + "Is a directory");
    EXPECT_EQ(names(), std::set<std::string>{"bill.xlsx"});
    EXPECT_EQ(read_bytes(target / "inside"), "kept");
}

TEST_F(ExportXlsx, MissingFolderIsASaveFailure) {
    const auto result = run(folder.path() / "no such folder" / "bill.xlsx");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), std::string(save_failed) + "No such file or directory");
    EXPECT_TRUE(names().empty());
}

// A cell text over Excel's limit stops the export with libxlsxwriter's own
// text and no file is left.
TEST_F(ExportXlsx, RefusedWriteEndsTheExportWithTheWritersText) {
    const auto target = folder.path() / "bill.xlsx";
    write_bytes(target, "the old one");
    project.info.name = std::string(40000, 'x');
    const auto result = run(target);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "String exceeds Excel's limit of 32,767 characters.");
    EXPECT_EQ(names(), std::set<std::string>{"bill.xlsx"});
    EXPECT_EQ(read_bytes(target), "the old one");
}

}  // namespace
}  // namespace zorv::xlsx
