#pragma once
#include <glib.h>

namespace zorv::shell {

// The window shows only the web view, which draws without GPU compositing
// (see main_window.cpp), so GL is set up nowhere it would only cost start-up
// time and memory under software rendering: neither GDK's probe of the GL
// visuals, in this process and in WebKit's, nor WebKit's DMA-BUF renderer,
// for which the program would open an EGL display before it even starts the
// web process. Sets the environment that says so, before GTK opens the
// display; a value the user set stays.
void draw_without_gl();

// The environment for other programs started from here (the file manager),
// without what draw_without_gl() set: they keep their GL. Free with
// g_strfreev().
char** environment_for_other_programs();

}  // namespace zorv::shell
