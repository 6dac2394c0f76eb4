/*
 * Registers a GApplication subclass at run time whose one change is an extra entry in the platform
 * data a launch sends along. The launching process writes its startup-notification id there;
 * present_for, in the running instance, reads it back under the same key and gives it to the
 * window before raising it.
 */
#include "shell/single_instance.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace zorv::shell {
namespace {

constexpr const char* startup_id_key = "desktop-startup-id";

// Filled in by the class initialiser, which GObject runs before the first instance exists, so
// add_startup_id can rely on it.
GApplicationClass* base_class = nullptr;

// In the launching process: the id the desktop gave this launch (GDK took it
// from DESKTOP_STARTUP_ID when it opened the display).
void add_startup_id(GApplication* application, GVariantBuilder* builder) {
    base_class->add_platform_data(application, builder);
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    // Without an X11 display there is no id to add, and the launch goes out with the parent's data
    // alone.
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
    const char* id = gdk_x11_display_get_startup_notification_id(display);
    if (id != nullptr && id[0] != '\0')
        g_variant_builder_add(builder, "{sv}", startup_id_key, g_variant_new_string(id));
#endif
}

GType single_instance_type() {
    // The static local registers the name once; GLib refuses a second registration. The sizes are
    // the parent's, as the subclass adds no fields.
    static const GType type = g_type_register_static_simple(
        G_TYPE_APPLICATION, "ZorvSingleInstance", sizeof(GApplicationClass),
        [](gpointer type_class, gpointer) {
            base_class = static_cast<GApplicationClass*>(g_type_class_peek_parent(type_class));
            static_cast<GApplicationClass*>(type_class)->add_platform_data = add_startup_id;
        },
        sizeof(GApplication), nullptr, GTypeFlags{});
    return type;
}

}  // namespace

GApplication* new_single_instance(const char* id) {
    return G_APPLICATION(g_object_new(single_instance_type(), "application-id", id, "flags",
                                      G_APPLICATION_HANDLES_COMMAND_LINE, nullptr));
}

void present_for(GtkWindow* window, GApplicationCommandLine* command_line) {
    GVariant* platform = g_application_command_line_get_platform_data(command_line);
    const char* startup_id = nullptr;
    // "&s" borrows the string from the variant, so the variant is released only after the id has
    // been used.
    if (platform != nullptr && g_variant_lookup(platform, startup_id_key, "&s", &startup_id))
        gtk_window_set_startup_id(window, startup_id);
    gtk_window_deiconify(window);
    gtk_window_present(window);
    if (platform != nullptr) g_variant_unref(platform);
}

}  // namespace zorv::shell
