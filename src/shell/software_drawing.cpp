/*
 * Puts two environment variables in place that turn GL drawing off and remembers which of them it
 * added itself, so that an environment for a child process can be built without exactly those.
 */
#include "shell/software_drawing.hpp"

#include <array>
#include <utility>

namespace zorv::shell {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 2> settings{{
    {"GDK_GL", "disable"},
    {"WEBKIT_DISABLE_DMABUF_RENDERER", "1"},
}};

// Which of the settings this process set itself.
std::array<bool, settings.size()> set_here{};

}  // namespace

void draw_without_gl() {
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const auto [name, value] = settings[i];
        // A variable that is already set, even to an empty string, leaves its flag false and is
        // passed on to other programs.
        set_here[i] = g_getenv(name) == nullptr && g_setenv(name, value, FALSE);
    }
}

char** environment_for_other_programs() {
    char** environment = g_get_environ();
    for (std::size_t i = 0; i < settings.size(); ++i)
        if (set_here[i]) environment = g_environ_unsetenv(environment, settings[i].first);
    return environment;
}

}  // namespace zorv::shell
