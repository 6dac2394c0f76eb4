/*
 * Puts the stored projects behind named commands. A command body is a chain of ZORV_TRY steps:
 * read the arguments, ask for the session's user or the right to edit, call the store under its
 * lock, then write the reply. The first step that fails ends the chain with its text, so nothing
 * after it runs. Commands that change the store ask require_edit; loading and listing ask only
 * current_user.
 */
#include "app/project_commands.hpp"

#include "app/checks.hpp"
#include "app/reply.hpp"
#include "app/store_calls.hpp"
#include "model/project.hpp"
#include "text/utf8.hpp"

namespace zorv::app {
namespace {

[[nodiscard]] Reply new_project(AppState& state, const Args& args) {
    ZORV_TRY(name, args.text("name"));
    ZORV_TRY(editor, require_edit(state));
    // The trimmed name is a view into `name`, which must outlive it; the store call copies it into
    // a string of its own.
    const std::string_view trimmed = text::trim(*name);
    if (trimmed.empty()) return std::unexpected(std::string("اكتب اسم المشروع"));
    ZORV_TRY(id, with_store(state, [&](store::Store& s) {
                 return s.create_project(model::Project::create(std::string(trimmed)));
             }));
    return reply_integer(*id);
}

Reply load_project(AppState& state, const Args& args) {
    ZORV_TRY(id, args.integer("id"));
    ZORV_TRY(user, current_user(state));
    ZORV_TRY(text, with_store(state, [&](store::Store& s) { return s.load_project_json(*id); }));
    // The stored JSON goes out as the reply without being read into a Project.
    return std::move(*text);
}

Reply save_project(AppState& state, const Args& args) {
    ZORV_TRY(id, args.integer("id"));
    // The project is read whole before the store is locked, so text that cannot be read leaves the
    // stored one as it was.
    ZORV_TRY(project, args.project());
    ZORV_TRY(editor, require_edit(state));
    ZORV_TRY(saved,
             with_store(state, [&](store::Store& s) { return s.save_project(*id, *project); }));
    return null_reply();
}

Reply delete_project(AppState& state, const Args& args) {
    ZORV_TRY(id, args.integer("id"));
    ZORV_TRY(editor, require_edit(state));
    ZORV_TRY(deleted, with_store(state, [&](store::Store& s) { return s.delete_project(*id); }));
    return null_reply();
}

Reply duplicate_project(AppState& state, const Args& args) {
    ZORV_TRY(id, args.integer("id"));
    ZORV_TRY(name, args.text("name"));
    ZORV_TRY(editor, require_edit(state));
    ZORV_TRY(copy, with_store(state, [&](store::Store& s) {
                 return s.duplicate_project(*id, text::trim(*name));
             }));
    return reply_integer(*copy);
}

Reply list_projects(AppState& state) {
    ZORV_TRY(user, current_user(state));
    ZORV_TRY(rows, with_store(state, [](store::Store& s) { return s.list_projects(); }));
    // The rows are written after with_store has returned, so the database lock is not held
    // meanwhile.
    return reply_json([&](json::Writer& w) {
        w.begin_array();
        for (const auto& row : *rows)
            store::write_project_meta(w, row);
        w.end_array();
    });
}

}  // namespace

void register_project_commands(Dispatcher& dispatcher, AppState& state) {
    // The handlers hold `state` by reference, so it must outlive their last call.
    dispatcher.add("new_project", [&state](const Args& args) { return new_project(state, args); });
    dispatcher.add("load_project",
                   [&state](const Args& args) { return load_project(state, args); });
    dispatcher.add("save_project",
                   [&state](const Args& args) { return save_project(state, args); });
    dispatcher.add("delete_project",
                   [&state](const Args& args) { return delete_project(state, args); });
    dispatcher.add("duplicate_project",
                   [&state](const Args& args) { return duplicate_project(state, args); });
    dispatcher.add("list_projects", [&state](const Args&) { return list_projects(state); });
}

}  // namespace zorv::app
