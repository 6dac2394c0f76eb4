/*
 * Pins down project documents byte by byte, first as text and then as files. The early tests call
 * write_project_document and read_file_envelope directly: how the JSON is laid out, which
 * envelopes are read, and the exact error text with line and column for the others. The
 * DocumentFiles tests go through a Store, which exports a stored project to a file and imports a
 * file as a new project. The version limit belongs to the import: the reader takes 0 and
 * 4294967295 alike, while an import refuses version 2 as too new.
 */
#include "store/project_document.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "model/project_json.hpp"
#include "store/store.hpp"
#include "support/file_text.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

namespace fs = std::filesystem;

using zorv::testing::read_file_text;
using zorv::testing::write_file_text;

// A document around `project`, the envelope written compactly.
std::string document(std::string_view project, std::string_view format = "zt-project",
                     std::string_view version = "1") {
    // The version goes in without quotes, so a case can pass other JSON tokens there, such as -1,
    // null or "1"; the format gets quotes but no escaping. With the default format the version
    // starts at byte 34, so the ten digits of 4294967296 end at column 43, the one its error
    // names.
    return "{\"format\":\"" + std::string(format) + "\",\"version\":" + std::string(version) +
           ",\"project\":" + std::string(project) + "}";
}

// Fixes the two-space indentation, the order of the first keys and the escaping: quote, backslash,
// tab and 0x1f are escaped, while Arabic letters, 0x7f and the slash go out as they are.
TEST(ProjectDocument, WrittenForm) {
    model::Project project = model::Project::create("فيلا \"A\" \\ \x1f\t\x7f/");
    const std::string text = write_project_document(project);
    EXPECT_TRUE(text.starts_with(
        "{\n  \"format\": \"zt-project\",\n  \"version\": 1,\n  \"project\": {\n    \"info\": {\n"
        "      \"client\": \"\",\n"
        "      \"name\": \"فيلا \\\"A\\\" \\\\ \\u001f\\t\x7f/\",\n"))
        << text.substr(0, 200);
    // The text ends at its closing brace with no final newline, though EnvelopeReading shows that
    // one is accepted on reading.
    EXPECT_TRUE(text.ends_with("\n  }\n}")) << text.substr(text.size() - 20);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("\n      \"cov_f\": 75.0,\n"), std::string::npos);  // numbers keep ".0"
    // An empty list stays on the line of its key as [] and is not opened over two lines.
    EXPECT_NE(text.find("\n    \"excavation\": [],\n"), std::string::npos);
}

// The added footing sends a text, a count and a fraction through both the writer and the reader.
TEST(ProjectDocument, ReadsBackWhatItWrites) {
    model::Project project = model::Project::create("برج");
    auto& footing = project.footings.emplace_back();
    footing.mark = "F1";
    footing.count = 4;
    footing.length = 1.5;
    const auto envelope = read_file_envelope(write_project_document(project));
    // ASSERT, not EXPECT: the lines below dereference the envelope, which holds no value after an
    // error.
    ASSERT_TRUE(envelope) << envelope.error();
    EXPECT_EQ(envelope->format, "zt-project");
    EXPECT_EQ(envelope->version, 1u);
    EXPECT_EQ(envelope->project, project);
}

// Keys may come in another order, unknown keys are skipped both in the envelope and in the
// project, and the envelope may also be an array of format, version and project in that order.
// White space is accepted around the document, but a byte order mark is not.
TEST(ProjectDocument, EnvelopeReading) {
    struct Case {
        std::string text;
        std::string error;  // empty: read
        // Compared only for texts that are read, so the cases expecting an error leave it at 1.
        std::uint32_t version = 1;
    };
    // 200 nested arrays under an unknown key: skipping a value must not run into a nesting limit,
    // or a document would be refused for a part that is not even kept.
    const std::string deep_skip = std::string(200, '[') + std::string(200, ']');
    // Columns count from 1 and mark the byte where the fault is known. document("{}") is 48 bytes
    // long, so an x after it is at 49. The repeated "format" is reported at its closing quote: 22
    // bytes, a comma and 8 more make 31. A missing field is known only at the closing brace,
    // column 35 when project is left out. In the array with four elements the fault is the n of
    // null at 20, after the third comma.
    const Case cases[] = {
        {document("{}"), ""},
        {document("{}") + "\n", ""},
        {R"({"project":{},"version":0,"format":"zt-project"})", "", 0},
        {R"({"extra":{"a":[1,{"b":null}]},"format":"zt-project","version":1,"project":{}})", ""},
        {R"({"format":"zt-project","version":1,"project":{"x":)" + deep_skip + "}}", ""},
        {R"(["zt-project",4294967295,{}])", "", 4294967295u},
        {" \t\r\n" + document("{}") + " \n", ""},
        {"", "EOF while parsing a value at line 1 column 0"},
        {"\xEF\xBB\xBF" + document("{}"), "expected value at line 1 column 1"},
        {document("{}") + "x", "trailing characters at line 1 column 49"},
        {R"("zt-project")",
         R"(invalid type: string "zt-project", expected struct FileEnvelope at line 1 column 12)"},
        {"null", "invalid type: null, expected struct FileEnvelope at line 1 column 4"},
        {R"({"format":"zt-project","format":"zt-project","version":1,"project":{}})",
         "duplicate field `format` at line 1 column 31"},
        {R"({"format":"zt-project","version":1})", "missing field `project` at line 1 column 35"},
        {R"({"project":{}})", "missing field `format` at line 1 column 14"},
        {R"({"format":"zt-project","project":{}})", "missing field `version` at line 1 column 36"},
        {R"(["zt-project",1])",
         "invalid length 2, expected struct FileEnvelope with 3 elements at line 1 column 16"},
        {R"([])",
         "invalid length 0, expected struct FileEnvelope with 3 elements at line 1 column 2"},
        {R"(["zt-project",1,{},null])", "trailing characters at line 1 column 20"},
        {document("{}", "zt-project", "4294967296"),
         "invalid value: integer `4294967296`, expected u32 at line 1 column 43"},
        {document("{}", "zt-project", "-1"),
         "invalid value: integer `-1`, expected u32 at line 1 column 35"},
        {document("{}", "zt-project", "1.0"),
         "invalid type: floating point `1.0`, expected u32 at line 1 column 36"},
        {document("{}", "zt-project", "\"1\""),
         R"(invalid type: string "1", expected u32 at line 1 column 36)"},
        {document("{}", "zt-project", "null"),
         "invalid type: null, expected u32 at line 1 column 37"},
        {R"({"format":5,"version":1,"project":{}})",
         "invalid type: integer `5`, expected a string at line 1 column 11"},
        {document("null"), "invalid type: null, expected struct Project at line 1 column 49"},
        {document(R"({"info":{},"info":{}})"), "duplicate field `info` at line 1 column 62"},
    };
    for (const auto& c : cases) {
        const auto envelope = read_file_envelope(c.text);
        // An empty string stands for success on both sides, so a text that is read where an error
        // was expected fails here, as does the reverse.
        EXPECT_EQ(envelope ? "" : envelope.error(), c.error) << c.text;
        if (envelope) {
            EXPECT_EQ(envelope->version, c.version) << c.text;
        }
    }
}

// Of two faults the first in the text is reported, and a column counts bytes:
// each Arabic letter before the fault adds two.
TEST(ProjectDocument, FaultPositionCountsBytes) {
    const std::string text =
        "{\"format\":\"zt-project\",\"version\":1,\n"
        "\"project\":{\"info\":{\"name\":\"فيلا\",\"client\":5,\"area\":6}}}";
    const auto envelope = read_file_envelope(text);
    ASSERT_FALSE(envelope);
    EXPECT_EQ(envelope.error(), "invalid type: integer `5`, expected a string at line 2 column 47");
}

// gtest builds a new fixture for each test, so rows and files do not carry over. The documents
// have a folder of their own, which keeps the database files out of names(). Members are built in
// the order written and destroyed in reverse: store has to stay below dir, whose path its
// initializer uses, so that it is gone before the folder is.
class DocumentFiles : public ::testing::Test {
  protected:
    // A directory iterator promises no order, hence the set. Comparing all the names also shows a
    // temporary file that was left behind.
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(docs.path()))
            found.insert(entry.path().filename().string());
        return found;
    }
    // value() throws on a database error, so a failed query cannot pass for an empty list.
    std::size_t project_count() { return store.list_projects().value().size(); }

    // The file name is fixed, so a second call in the same test overwrites the first document; the
    // project imported from it lives on only in the database. An error comes back as its display
    // text, ready to compare.
    std::expected<std::int64_t, std::string> import_text(std::string_view text) {
        const auto path = docs.path() / "in.zvproj";
        write_file_text(path, text);
        auto id = store.import_project_file(path);
        if (!id) return std::unexpected(id.error().display());
        return *id;
    }

    zorv::testing::TempDir dir;   // the database
    zorv::testing::TempDir docs;  // the documents
    // value() throws if the database does not open, which fails the test before its body runs.
    Store store = std::move(Store::open(dir.path() / "zt.db").value());
};

TEST_F(DocumentFiles, ExportThenImportGivesTheSameProject) {
    model::Project project = model::Project::create("فيلا الروضة");
    project.info.floor_data.emplace_back().floor = "ليس في القائمة";  // kept: no floor sync
    project.columns.emplace_back().mark = "C1";
    const std::int64_t id = store.create_project(project).value();
    const auto target = docs.path() / "فيلا.zvproj";
    ASSERT_TRUE(store.export_project_file(id, target));
    // The file holds the very bytes of write_project_document, with nothing added on the way to
    // disk.
    EXPECT_EQ(read_file_text(target), write_project_document(project));

    // An import does not look for an earlier copy: the same file read twice gives two projects
    // with different ids.
    const auto first = store.import_project_file(target);
    const auto second = store.import_project_file(target);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(store.load_project(*first).value(), project);
    // Stricter than comparing projects: the stored text itself must match that of the source row.
    EXPECT_EQ(store.load_project_text(*first).value(), store.load_project_text(id).value());
}

// The stored row may lack keys of the current model; the document has them all.
TEST_F(DocumentFiles, ExportWritesTheStoredProjectAsTheModelReadsIt) {
    // insert_project_row stores the text as given. create_project would write out the whole model
    // and leave no key missing.
    const std::int64_t id =
        store.insert_project_row({"قديم", "", "", R"({"info":{"name":"قديم"}})"}).value();
    const auto target = docs.path() / "old.zvproj";
    ASSERT_TRUE(store.export_project_file(id, target));
    model::Project expected;
    expected.info.name = "قديم";
    EXPECT_EQ(read_file_text(target), write_project_document(expected));
}

TEST_F(DocumentFiles, ExportOfAMissingProjectWritesNothing) {
    const auto result = store.export_project_file(99, docs.path() / "x.zvproj");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().display(), "المشروع رقم 99 غير موجود");
    // Neither the target nor a temporary file may be left in the folder.
    EXPECT_EQ(names(), std::set<std::string>{});
}

// A user's file under the temporary name stays; the old document is replaced.
TEST_F(DocumentFiles, ExportReplacesTheTargetAndKeepsAUsersTmpFile) {
    const std::int64_t id = store.create_project(model::Project::create("a")).value();
    write_file_text(docs.path() / "a.zvproj", "older");
    write_file_text(docs.path() / "a.tmp", "the user's");
    ASSERT_TRUE(store.export_project_file(id, docs.path() / "a.zvproj"));
    EXPECT_TRUE(read_file_text(docs.path() / "a.zvproj").starts_with("{\n  \"format\""));
    EXPECT_EQ(read_file_text(docs.path() / "a.tmp"), "the user's");
    // There is no third name, so nothing the export may have written beside the target remains.
    EXPECT_EQ(names(), (std::set<std::string>{"a.zvproj", "a.tmp"}));
}

// The export does not create the missing parent folder; the system's own error text follows the
// prefix.
TEST_F(DocumentFiles, ExportIntoAMissingFolderIsAFileError) {
    const std::int64_t id = store.create_project(model::Project::create("a")).value();
    const auto result = store.export_project_file(id, docs.path() / "gone" / "a.zvproj");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().display(), "خطأ في الملف: No such file or directory");
}

// The list name follows create_project; info.name stays as read.
TEST_F(DocumentFiles, ImportStoresExactlyWhatItRead) {
    // One name is two spaces and the other is left out, so both rows are listed under the
    // placeholder, while the loaded projects keep "  " and the default. The second document also
    // shows that version 0 is accepted.
    const auto blank = import_text(document(R"({"info":{"name":"  "}})"));
    ASSERT_TRUE(blank) << blank.error();
    const auto empty = import_text(document("{}", "zt-project", "0"));
    ASSERT_TRUE(empty) << empty.error();
    EXPECT_EQ(store.load_project(*blank).value().info.name, "  ");
    EXPECT_EQ(store.load_project(*empty).value(), model::Project{});
    const auto listed = store.list_projects().value();
    for (const auto& meta : listed)
        EXPECT_EQ(meta.name, "مشروع بدون اسم");
}

// The refusals share one prefix, followed by the format found, a note on the newer version, or the
// reader's error with its position. The format is compared with case and is reported ahead of the
// version: ZT-PROJECT with version 9 is refused for its format.
TEST_F(DocumentFiles, RefusedDocumentsStoreNothing) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {document("{}", "ZT-PROJECT", "9"), "الملف ليس ملف مشروع ZORV: ZT-PROJECT"},
        {document("{}", ""), "الملف ليس ملف مشروع ZORV: "},
        {document("{}", "zt-project", "2"),
         "الملف ليس ملف مشروع ZORV: إصدار الملف 2 أحدث من البرنامج"},
        {R"({"format":"zt-project","version":1})",
         "الملف ليس ملف مشروع ZORV: missing field `project` at line 1 column 35"},
        {"<html>", "الملف ليس ملف مشروع ZORV: expected value at line 1 column 1"},
    };
    for (const auto& c : cases) {
        const auto id = import_text(c.text);
        EXPECT_EQ(id ? "" : id.error(), c.shown) << c.text;
    }
    // Counted once after the loop, which is enough to show a row left by any of the cases.
    EXPECT_EQ(project_count(), 0u);
}

// Only regular files are read, opened without blocking: a FIFO named like a
// document would otherwise hold the command thread for ever.
TEST_F(DocumentFiles, ImportReadsOnlyRegularFiles) {
    ASSERT_EQ(mkfifo((docs.path() / "pipe.zvproj").c_str(), 0600), 0);
    fs::create_directory(docs.path() / "folder.zvproj");
    // The last path has a NUL inside, so its length is given: 6 bytes of "/zt.db", the NUL and 7
    // of ".zvproj" make 14. A C call would stop at the NUL and open the database, which is a
    // regular file, so the path has to be refused as a whole. /dev/null is there as a device,
    // neither a pipe nor a folder.
    const struct {
        fs::path path;
        std::string shown;
    } cases[] = {
        {docs.path() / "pipe.zvproj", "خطأ في الملف: not a regular file"},
        {docs.path() / "folder.zvproj", "خطأ في الملف: not a regular file"},
        {"/dev/null", "خطأ في الملف: not a regular file"},
        {docs.path() / "missing.zvproj", "خطأ في الملف: No such file or directory"},
        {dir.path().string() + std::string("/zt.db\0.zvproj", 14),
         "خطأ في الملف: Invalid argument"},
    };
    for (const auto& c : cases) {
        const auto id = store.import_project_file(c.path);
        ASSERT_FALSE(id) << c.path;
        EXPECT_EQ(id.error().display(), c.shown) << c.path;
    }
    EXPECT_EQ(project_count(), 0u);
}

}  // namespace
}  // namespace zorv::store
