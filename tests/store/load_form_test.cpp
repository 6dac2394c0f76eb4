// A row whose text is already what a load replies is replied as stored; the
// reply must be the full way's byte for byte: the stored project read, its
// floor data synced, written.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "model/fields.hpp"
#include "model/project_json.hpp"
#include "store/store.hpp"
#include "support/store_db.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

using Loaded = std::expected<std::string, std::string>;

// What load replied before rows carried a load form.
Loaded full_way(Store& store, std::int64_t id) {
    auto project = store.load_project(id);
    if (!project) return std::unexpected(project.error().display());
    model::sync_floor_data(*project);
    return model::write_project(*project);
}

Loaded load(Store& store, std::int64_t id) {
    auto text = store.load_project_json(id);
    if (!text) return std::unexpected(text.error().display());
    return std::move(*text);
}

class LoadForm : public ::testing::Test {
  protected:
    zorv::testing::TempDir dir;
    Store store = std::move(Store::open(dir.path() / "zt.db").value());

    std::int64_t form_of(std::int64_t id) {
        return zorv::testing::scalar(
            store.db(), "SELECT load_form FROM projects WHERE id = " + std::to_string(id));
    }
    std::string stored_text(std::int64_t id) { return store.load_project_text(id).value(); }
};

model::Project with_floors(std::vector<std::string> floors, bool synced) {
    model::Project project = model::Project::create("برج");
    project.settings.floors = std::move(floors);
    if (synced) model::sync_floor_data(project);
    return project;
}

// A floor named twice with a row each: a load gives both the first row.
model::Project named_twice() {
    model::Project project = with_floors({"A", "A"}, false);
    project.info.floor_data = {{"A", 1.0, std::nullopt, ""}, {"A", 2.0, std::nullopt, ""}};
    return project;
}

// Each way a project's text is stored by the program: the mark says whether
// the text is its load's reply, and the stored bytes are write_project's.
TEST_F(LoadForm, WrittenRowsAreMarkedWhenTheirTextIsTheLoadReply) {
    struct Case {
        std::string_view name;
        model::Project project;
        std::int64_t form;
    };
    const Case cases[] = {
        {"floor rows in sync", with_floors({"الأرضي", "الأول"}, true), model::PROJECT_TEXT_FORM},
        {"no floors", with_floors({}, true), model::PROJECT_TEXT_FORM},
        {"a floor without its row", with_floors({"الأرضي", "جديد"}, false), 0},
        {"a floor named twice", named_twice(), 0},
    };
    const auto check = [&](std::int64_t id, const model::Project& project, std::int64_t form) {
        EXPECT_EQ(stored_text(id), model::write_project(project));
        EXPECT_EQ(form_of(id), form);
        EXPECT_EQ(load(store, id), full_way(store, id));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = store.create_project(c.project).value();
        check(id, c.project, c.form);
        // A changed save marks it anew, whatever the row held.
        for (const auto& other : cases) {
            ASSERT_TRUE(store.save_project(id, other.project));
            check(id, other.project, other.form);
        }
        ASSERT_TRUE(store.save_project(id, c.project));
        check(id, c.project, c.form);

        auto copy_name = c.project;
        copy_name.info.name = "نسخة";
        check(store.duplicate_project(id, "نسخة").value(), copy_name, c.form);

        const auto file = dir.path() / "p.zvproj";
        ASSERT_TRUE(store.export_project_file(id, file));
        check(store.import_project_file(file).value(), c.project, c.form);
    }
    // A synced row is replied as stored, an unsynced one with its rows.
    const std::int64_t synced = store.create_project(cases[0].project).value();
    EXPECT_EQ(load(store, synced).value(), stored_text(synced));
    const std::int64_t unsynced = store.create_project(cases[2].project).value();
    EXPECT_NE(load(store, unsynced).value(), stored_text(unsynced));
}

// A row stored before the mark gains it at its next save, even an unchanged
// one, which writes nothing else.
TEST_F(LoadForm, UnchangedSaveMarksARowStoredBefore) {
    const auto project = with_floors({"الأرضي"}, true);
    const std::int64_t id = store.create_project(project).value();
    ASSERT_TRUE(store.db().execute("UPDATE projects SET load_form = 0, updated_at = 5"));
    ASSERT_TRUE(store.save_project(id, project));
    EXPECT_EQ(form_of(id), model::PROJECT_TEXT_FORM);
    EXPECT_EQ(zorv::testing::scalar(store.db(), "SELECT updated_at FROM projects"), 5);
    EXPECT_EQ(zorv::testing::scalar(store.db(), "SELECT count(*) FROM project_versions"), 0);

    // A save that knows no form leaves a known one as it is.
    ASSERT_TRUE(store.save_project_row(id, {"p", "", "", stored_text(id)}));
    EXPECT_EQ(form_of(id), model::PROJECT_TEXT_FORM);
}

// Rows as another program version, a damaged file or a hand in SQLite left
// them: the reply (or the error, with its position) is the full way's.
TEST_F(LoadForm, RowsOfEveryOriginLoadAsTheFullWay) {
    const std::string written = model::write_project(with_floors({"الأرضي"}, true));
    struct Case {
        std::string_view name;
        std::string data;
        std::int64_t form;
        // The text put in its place past the program, its mark left as it was.
        std::optional<std::string> edited;
    };
    const Case cases[] = {
        {"written, marked", written, model::PROJECT_TEXT_FORM, {}},
        {"written, stored before the mark", written, 0, {}},
        {"of an older version", R"({"info":{"name":"قديم"}})", 0, {}},
        {"spaced and reordered", " {\"settings\":{\"floors\":[\"A\"]} , \"info\":{}}\n", 0, {}},
        {"of a form since retired",
         R"({"info":{"name":"قديم"}})",
         model::PROJECT_TEXT_FORM + 1,
         {}},
        {"of a form since retired, negative", R"({"info":{}})", -1, {}},
        {"edited: spaced", written, model::PROJECT_TEXT_FORM, " " + written + "\n"},
        {"edited: members dropped", written, model::PROJECT_TEXT_FORM, R"({"info":{"name":"x"}})"},
        {"edited: a floor row dropped", written, model::PROJECT_TEXT_FORM,
         model::write_project(with_floors({"الأرضي"}, false))},
        {"edited: trailing text", written, model::PROJECT_TEXT_FORM, written + " x"},
        {"edited: cut short", written, model::PROJECT_TEXT_FORM, written.substr(0, 700)},
        // Marked for these very bytes, yet they do not read: the read still
        // answers.
        {"marked, trailing text", "{} x", model::PROJECT_TEXT_FORM, {}},
        {"marked, empty", "", model::PROJECT_TEXT_FORM, {}},
        {"marked, repeated key", R"({"info":{},"info":{}})", model::PROJECT_TEXT_FORM, {}},
        {"marked, cut short", written.substr(0, written.size() / 2), model::PROJECT_TEXT_FORM, {}},
        {"marked, a wrong type", R"({"settings":{"floors":7}})", model::PROJECT_TEXT_FORM, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t id = store.insert_project_row({"p", "", "", c.data, c.form}).value();
        if (c.edited) {
            auto edit = store.db().prepare("UPDATE projects SET data = ?2 WHERE id = ?1").value();
            ASSERT_TRUE(edit.bind(1, id).bind(2, *c.edited).run());
        }
        EXPECT_EQ(form_of(id), c.form);
        const Loaded full = full_way(store, id);
        EXPECT_EQ(load(store, id), full);
        if (!full) {
            EXPECT_TRUE(full.error().starts_with("ملف المشروع تالف: ")) << full.error();
        }
    }
    EXPECT_EQ(load(store, 99).error(), "المشروع رقم 99 غير موجود");
}

// A project with every member filled from values that are awkward to write
// and read back: texts with escapes, ill-formed UTF-8 and Arabic, numbers
// at the ends of the range, negative zero, missing values.
class RandomProject {
  public:
    explicit RandomProject(std::uint64_t seed) : random_(seed) {}

    model::Project make() {
        model::Project project;
        fill(project);
        const std::string_view names[] = {"الأرضي", "الأول", "A", "A ", ""};
        project.settings.floors.clear();
        for (std::size_t n = below(4); n > 0; --n)
            project.settings.floors.emplace_back(names[below(std::size(names))]);
        for (auto& row : project.info.floor_data)
            if (below(2)) row.floor = names[below(std::size(names))];
        if (below(2)) model::sync_floor_data(project);
        return project;
    }

  private:
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    void fill(std::string& text) {
        const std::string_view pieces[] = {
            "",
            "a",
            "فيلا",
            "\"",
            "\\",
            "\n\t",
            std::string_view("\0", 1),
            "\x1f",
            "\x7f",
            "\xC3\x28",
            "\xE2\x80\x8B",
            "\xF0\x9F\x8F\xA0",
            "/",
            "\u2028",
            " ",
        };
        text.clear();
        for (std::size_t n = below(4); n > 0; --n)
            text += pieces[below(std::size(pieces))];
    }
    void fill(double& number) {
        const double values[] = {0.0,
                                 -0.0,
                                 1.0,
                                 -2.5,
                                 0.1,
                                 1.0 / 3,
                                 5e-324,
                                 2.2250738585072014e-308,
                                 1.7976931348623157e308,
                                 -1e300,
                                 123456789012345678.0,
                                 1e21,
                                 1e-7,
                                 0.30000000000000004};
        if (below(3)) {
            number = values[below(std::size(values))];
            return;
        }
        do
            number = std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(random_));
        while (!std::isfinite(number));
    }
    void fill(bool& flag) { flag = below(2) == 1; }
    template <class T>
    void fill(std::optional<T>& value) {
        if (below(3) == 0) {
            value.reset();
            return;
        }
        fill(value.emplace());
    }
    template <model::io::IsNamedEnum E>
    void fill(E& value) {
        value = static_cast<E>(below(model::io::EnumNames<E>::names.size()));
    }
    template <class A, class B>
    void fill(std::pair<A, B>& pair) {
        fill(pair.first);
        fill(pair.second);
    }
    template <class T>
    void fill(std::vector<T>& list) {
        list.resize(below(4));
        for (auto& item : list)
            fill(item);
    }
    template <model::io::IsRecord R>
    void fill(R& record) {
        std::apply([&](const auto&... field) { (fill(record.*field.member), ...); },
                   model::io::Record<R>::fields);
    }

    std::mt19937_64 random_;
};

// Saved the way the program saves them, random projects load as the full
// way loads them, whether or not they were marked.
TEST_F(LoadForm, RandomProjectsLoadAsTheFullWay) {
    const std::int64_t id = store.create_project(model::Project{}).value();
    int marked = 0, read = 0;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        const model::Project project = RandomProject(seed).make();
        ASSERT_TRUE(store.save_project(id, project));
        ASSERT_EQ(stored_text(id), model::write_project(project));
        const Loaded full = full_way(store, id);
        ASSERT_EQ(load(store, id), full);
        marked += form_of(id) == model::PROJECT_TEXT_FORM;
        read += full.has_value();
    }
    // Both ways were taken, on texts that read.
    EXPECT_GT(marked, 50);
    EXPECT_LT(marked, 250);
    EXPECT_EQ(read, 300);
}

}  // namespace
}  // namespace zorv::store
