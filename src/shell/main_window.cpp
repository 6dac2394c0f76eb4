#include "shell/main_window.hpp"

#include "shell/app_origin.hpp"
#include "shell/context_menu.hpp"
#include "shell/window_size.hpp"

namespace zorv::shell {
namespace {

constexpr const char* window_title = "ZORV | ZORV";

std::optional<Size> work_area() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return std::nullopt;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr) return std::nullopt;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return Size{area.width, area.height};
}

// Until the page paints its first frame the view shows this colour, the
// splash's, rather than an empty light window.
constexpr GdkRGBA splash_background{0x0a / 255.0, 0x1f / 255.0, 0x4a / 255.0, 1.0};

GtkWidget* new_web_view(WebKitWebContext* context, bool controlled_by_automation) {
    auto content = adopt(webkit_user_content_manager_new());
    // Off: what the page never uses (sound, video, WebGL, WebRTC, offline
    // caches, a page cache for going back). Pages of forms and tables need no
    // GPU compositing: without it the web process keeps no GL context (under
    // software rendering ~120 MiB less) and paints sooner.
    auto settings = adopt(webkit_settings_new_with_settings(
        "enable-developer-extras", FALSE, "javascript-can-open-windows-automatically", FALSE,
        "print-backgrounds", TRUE, "default-charset", "utf-8", "enable-webaudio", FALSE,
        "enable-webgl", FALSE, "enable-media", FALSE, "enable-mediasource", FALSE,
        "enable-media-stream", FALSE, "enable-webrtc", FALSE, "enable-encrypted-media", FALSE,
        "enable-offline-web-application-cache", FALSE, "enable-page-cache", FALSE,
        "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, nullptr));
    auto* view =
        GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                "user-content-manager", content.get(), "settings", settings.get(),
                                "is-controlled-by-automation", controlled_by_automation, nullptr));
    webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view), &splash_background);
    return view;
}

// The page's own addresses load; a link or script that leads anywhere else,
// or asks for a new window, goes nowhere.
gboolean keep_to_the_app(WebKitWebView*, WebKitPolicyDecision* decision,
                         WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        if (is_app_uri(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))))
            return FALSE;
    } else if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// The menu a right click opens, without what would leave the page; none when
// nothing else is in it.
gboolean show_page_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                        gpointer) {
    return keep_to_the_page(menu) ? FALSE : TRUE;
}

}  // namespace

MainWindow::MainWindow(WebKitWebContext* context, PageChannel::Commands commands,
                       bool controlled_by_automation)
    : window_(add_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      view_(GObjectPtr<GtkWidget>(
          GTK_WIDGET(g_object_ref_sink(new_web_view(context, controlled_by_automation))))),
      channel_(std::make_unique<PageChannel>(view(), std::move(commands))),
      printer_(view()) {
    gtk_window_set_title(window(), window_title);
    gtk_widget_set_size_request(window_.get(), main_window_minimum.width,
                                main_window_minimum.height);
    const Size size = fit_window_size(main_window_size, main_window_minimum, work_area());
    gtk_window_set_default_size(window(), size.width, size.height);
    gtk_window_set_position(window(), GTK_WIN_POS_CENTER);

    g_signal_connect(view_.get(), "decide-policy", G_CALLBACK(keep_to_the_app), nullptr);
    g_signal_connect(view_.get(), "context-menu", G_CALLBACK(show_page_menu), nullptr);
    // The page (or WebDriver ending its session) closes the window, and so the program.
    g_signal_connect_swapped(view_.get(), "close", G_CALLBACK(gtk_widget_destroy), window_.get());
    gtk_container_add(GTK_CONTAINER(window_.get()), view_.get());
    webkit_web_view_load_uri(view(), app_start_uri);
    gtk_widget_show_all(window_.get());
}

}  // namespace zorv::shell
