#pragma once

namespace zorv::shell {

// The program: one window over the core, one instance per user. A later
// launch hands its command line to the running one and ends with status 0.
// When the program cannot start, the reason goes to standard error and the
// status is 101.
int run(int argc, char** argv);

}  // namespace zorv::shell
