/*
 * Makes one platform memory call, then returns the shell's exit code.
 */
#include "platform/memory.hpp"
#include "shell/desktop_app.hpp"

int main(int argc, char** argv) {
    zorv::platform::keep_freed_memory();
    return zorv::shell::run(argc, argv);
}
