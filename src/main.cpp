#include "shell/desktop_app.hpp"

int main(int argc, char** argv) {
    return zorv::shell::run(argc, argv);
}
