#pragma once
#include <gtk/gtk.h>

namespace zorv::shell {

// The program's GApplication: one instance per user, whose later launches
// hand it their command line. A plain GApplication rather than a
// GtkApplication: the latter's start-up waits, on a desktop without a
// session manager, for the desktop portal to start (seconds on a fresh
// session bus) only to offer inhibiting logout, which the program never
// asks for. What GtkApplication did that the program does need, it does
// itself: a later launch's startup-notification id goes to the running one,
// so its window may come to the front.
GApplication* new_single_instance(const char* id);

// Brings the window forward for the launch that sent `command_line`.
void present_for(GtkWindow* window, GApplicationCommandLine* command_line);

}  // namespace zorv::shell
