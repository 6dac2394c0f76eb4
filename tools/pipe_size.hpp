#pragma once

namespace zorv::tools {

// A call and its answer are megabytes; a pipe of the default 64 KiB passes
// them in a thousand turns between the two processes. Larger pipes cut the
// turns. A descriptor that is no pipe, or a refused size, stays as it is.
void enlarge_pipe(int fd);

}  // namespace zorv::tools
