/*
 * Runs CAD imports on the project sent and keeps the saved import profiles as one text setting in
 * the store. import_run only reports on a run; import_apply runs it again and returns the project
 * with the plan applied, and neither stores a project. Both profile commands go through
 * load_import_profiles, which sets aside a text it cannot read so that a save can keep it under a
 * second key.
 */
#include "app/import_commands.hpp"

#include <optional>
#include <string>
#include <vector>

#include "app/checks.hpp"
#include "app/reply.hpp"
#include "app/store_calls.hpp"
#include "cad_import/apply_plan.hpp"
#include "cad_import/profiles.hpp"
#include "cad_import/records_json.hpp"
#include "cad_import/run.hpp"
#include "model/project_json.hpp"

namespace zorv::app {
namespace {

constexpr const char* profiles_key = "import_profiles";
// Where a stored list this program cannot read is kept before a save
// replaces it (a newer program's role name, say), so no office is lost.
constexpr const char* unreadable_profiles_key = "import_profiles.bak";

// At most one of the two is filled: an unreadable text leaves the list empty, and a setting that
// is absent leaves both empty without an error.
struct StoredProfiles {
    std::vector<cad_import::SavedProfile> list;
    std::optional<std::string> unreadable;  // the stored text, when it did not read
};

// The stored list read afresh; the lock is held only for the store call.
[[nodiscard]] std::expected<StoredProfiles, std::string> load_import_profiles(AppState& state) {
    ZORV_TRY(text, with_store(state,
                              [](store::Store& store) { return store.get_setting(profiles_key); }));
    StoredProfiles stored;
    if (!*text) return stored;
    auto list = cad_import::read_saved_profiles_text(**text);
    if (list)
        stored.list = std::move(*list);
    else
        stored.unreadable = std::move(**text);
    return stored;
}

// Needs neither a login nor the edit right, since it works on the arguments alone.
[[nodiscard]] Reply import_run(const Args& args) {
    ZORV_TRY(project, args.project());
    ZORV_TRY(input, args.record("input", cad_import::read_import_input));
    return cad_import::write_import_run(cad_import::run_import(*project, *input));
}

[[nodiscard]] Reply import_apply(AppState& state, const Args& args) {
    ZORV_TRY(project, args.project());
    ZORV_TRY(input, args.record("input", cad_import::read_import_input));
    ZORV_TRY(may_edit, require_edit(state));
    // The plan is worked out afresh from this call's arguments, not taken over from an earlier
    // import_run, so it belongs to the project it is applied to.
    const auto run = cad_import::run_import(*project, *input);
    // A fatal run answers with its own text before the plan touches the project.
    if (run.fatal) return std::unexpected(*run.fatal);
    cad_import::apply_plan(*project, run.plan);
    return model::write_project(*project);
}

[[nodiscard]] Reply import_profiles(AppState& state) {
    ZORV_TRY(stored, load_import_profiles(state));
    // An unreadable stored text shows up here as an empty list, not as an error.
    return cad_import::write_saved_profiles(stored->list);
}

[[nodiscard]] Reply import_profile_save(AppState& state, const Args& args) {
    ZORV_TRY(saved, args.record("saved", cad_import::read_saved_profile));
    ZORV_TRY(may_edit, require_edit(state));
    // Refused before the store is read or written, so the stored list stays as it was.
    if (cad_import::office_key(*saved).empty())
        return std::unexpected("اكتب اسم المكتب لحفظ القالب");
    ZORV_TRY(stored, load_import_profiles(state));
    // After an unreadable text the list starts out empty, so the new setting holds this profile
    // alone.
    cad_import::put_saved_profile(stored->list, std::move(*saved));
    std::string text = cad_import::write_saved_profiles(stored->list);
    ZORV_TRY(written,
             with_store(state, [&](store::Store& store) -> std::expected<void, store::StoreError> {
                 // The unreadable text is kept first, and a failure to keep it ends the save, so
                 // the main key is not overwritten before its old text is stored elsewhere.
                 if (stored->unreadable) {
                     auto kept = store.set_setting(unreadable_profiles_key, *stored->unreadable);
                     if (!kept) return kept;
                 }
                 return store.set_setting(profiles_key, text);
             }));
    // The reply is the same text that was stored, so the caller has the whole new list without
    // asking again.
    return text;
}

}  // namespace

void register_import_commands(Dispatcher& dispatcher, AppState& state) {
    dispatcher.add("import_run", [](const Args& args) { return import_run(args); });
    dispatcher.add("import_apply",
                   [&state](const Args& args) { return import_apply(state, args); });
    dispatcher.add("import_profiles", [&state](const Args&) { return import_profiles(state); });
    dispatcher.add("import_profile_save",
                   [&state](const Args& args) { return import_profile_save(state, args); });
}

}  // namespace zorv::app
