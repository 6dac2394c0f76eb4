#include "pipe_size.hpp"

#include <fcntl.h>
#include <sys/stat.h>

namespace zorv::tools {

void enlarge_pipe(int fd) {
    constexpr int pipe_size = 1024 * 1024;  // what an unprivileged process may ask by default
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode))
        (void)::fcntl(fd, F_SETPIPE_SZ, pipe_size);
}

}  // namespace zorv::tools
