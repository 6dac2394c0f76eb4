/*
 * Writes the project sent in the call to an Excel workbook. The one command here checks the edit
 * right, asks for a target and has the store refuse the live database before it calculates and
 * writes. The figures come from the project in the arguments, not from a stored copy.
 */
#include "app/export_commands.hpp"

#include <string>
#include <string_view>

#include "app/checks.hpp"
#include "app/reply.hpp"
#include "app/save_dialog.hpp"
#include "app/store_calls.hpp"
#include "boq/calculation.hpp"
#include "store/backup.hpp"
#include "store/backup_paths.hpp"
#include "xlsx/export_xlsx.hpp"

namespace zorv::app {
namespace {

[[nodiscard]] Reply export_excel(AppState& state, Host& host, const Args& args) {
    ZORV_TRY(project, args.project());
    ZORV_TRY(editor, require_edit(state));
    const auto target = host.file_dialog(project_save_dialog(
        "تصدير الحصر إلى Excel", "ملف Excel (*.xlsx)", "xlsx", project->info.name));
    if (!target) return null_reply();
    // Moving the workbook over the program's own database would destroy it.
    ZORV_TRY(not_live, with_store(state, [&](store::Store& s) {
                 return store::refuse_live_database(s, *target);
             }));
    // Calculated once the target is settled, so a cancelled or refused export costs no
    // calculation, and outside with_store, which only the path check needs.
    const auto calculation = boq::calculate_with_bill(*project);
    ZORV_TRY(written, xlsx::export_xlsx(*project, calculation, *target));
    return reply_text(store::path_display_text(*target));
}

}  // namespace

void register_export_commands(Dispatcher& dispatcher, AppState& state) {
    Host& host = dispatcher.host();
    dispatcher.add("export_excel",
                   [&state, &host](const Args& args) { return export_excel(state, host, args); });
}

}  // namespace zorv::app
