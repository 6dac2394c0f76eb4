#include "app/update_commands.hpp"

#include <chrono>
#include <system_error>
#include <thread>

#include "accounts/audit.hpp"
#include "app/checks.hpp"
#include "app/package_version.hpp"
#include "app/reply.hpp"
#include "platform/folders.hpp"
#include "text/utf8.hpp"
#include "updater/installer_copy.hpp"
#include "updater/installer_launch.hpp"
#include "updater/update_check.hpp"
#include "updater/updates_dir.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;

// Time for the reply to reach the page before the program ends, so the
// installer can replace it.
constexpr auto update_exit_delay = std::chrono::milliseconds(800);

[[nodiscard]] Reply check_update() {
    const auto outcome = updater::build_update_check(package_version);
    return reply_json([&](json::Writer& w) { updater::write_update_check(w, outcome.check); });
}

[[nodiscard]] Reply open_updates_dir(Host& host) {
    ZORV_TRY(folder, updater::updates_dir());
    std::error_code error;
    fs::create_directories(*folder, error);
    if (error)
        return std::unexpected("تعذّر إنشاء " + text::with_replacement_characters(folder->native()) +
                               ": " + error.message());
    ZORV_TRY(shown, host.open_path(*folder));
    return null_reply();
}

// The audit row of an installation, when someone is logged in. Nobody
// logged in (or a stopped account) is no error; only a poisoned database
// lock is, and the row's own failure is not.
[[nodiscard]] std::expected<void, std::string> audit_installation(AppState& state,
                                                                  std::string_view version) {
    const auto user = current_user(state);
    if (!user) return {};
    return state.db.with([&](store::Store& store) {
        (void)accounts::write_audit(store, user->id, "self_update", "app", version,
                                    package_version);
    });
}

void exit_after_install(Host& host) {
    std::this_thread::sleep_for(update_exit_delay);
    host.quit();
}

[[nodiscard]] Reply install_update(AppState& state, Host& host) {
    auto outcome = updater::build_update_check(package_version);
    if (!outcome.candidate) return std::unexpected(std::string("لا يوجد تحديث صالح في المجلد"));
    const auto& manifest = outcome.candidate->manifest;

    auto folder = platform::private_temp_dir();
    if (!folder) return std::unexpected("تعذّر تجهيز المثبّت: " + folder.error());
    ZORV_TRY(copy, updater::prepare_installer_copy(*outcome.candidate, *folder));
    ZORV_TRY(audited, audit_installation(state, manifest.version));

    const auto plan = updater::linux_launch_plan(*copy, updater::this_installation_scope(),
                                                 updater::current_environment());
    ZORV_TRY(started, updater::start_installer(plan));
    try {
        std::thread(exit_after_install, std::ref(host)).detach();
    } catch (const std::system_error&) {
        // The installer runs already; end now rather than never.
        host.quit();
    }
    return reply_text(manifest.version);
}

}  // namespace

void register_update_commands(Dispatcher& dispatcher, AppState& state) {
    Host& host = dispatcher.host();
    dispatcher.add("check_update", [](const Args&) { return check_update(); });
    dispatcher.add("open_updates_dir", [&host](const Args&) { return open_updates_dir(host); });
    dispatcher.add("install_update",
                   [&state, &host](const Args&) { return install_update(state, host); });
}

}  // namespace zorv::app
