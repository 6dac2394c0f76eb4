#include "app/export_commands.hpp"

#include <string>
#include <string_view>

#include "app/checks.hpp"
#include "app/reply.hpp"
#include "app/store_calls.hpp"
#include "boq/calculation.hpp"
#include "store/backup.hpp"
#include "store/backup_paths.hpp"
#include "text/utf8.hpp"
#include "xlsx/export_xlsx.hpp"

namespace zorv::app {
namespace {

Host::FileDialog workbook_dialog(std::string_view project_name) {
    const auto name = text::trim(project_name);
    return {
        .kind = Host::DialogKind::save,
        .title = "تصدير الحصر إلى Excel",
        .filter = {.name = "ملف Excel (*.xlsx)", .extensions = {"xlsx"}},
        .suggested_name = std::string(name.empty() ? "ZORV" : name) + " - ZORV.xlsx",
    };
}

Reply export_excel(AppState& state, Host& host, const Args& args) {
    ZORV_TRY(project, args.project());
    ZORV_TRY(editor, require_edit(state));
    const auto target = host.file_dialog(workbook_dialog(project->info.name));
    if (!target) return null_reply();
    // Moving the workbook over the program's own database would destroy it.
    ZORV_TRY(not_live, with_store(state, [&](store::Store& s) {
                 return store::refuse_live_database(s, *target);
             }));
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
