// The harness floor of route_bench: answers every line on standard input
// with a line of the given size, doing nothing else. Timed with the same
// client as zorv-ipc, it shows what the pipes and the client cost by
// themselves. Its pipes are enlarged as zorv-ipc enlarges its own.
//
//   route_echo REPLY_BYTES
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

void enlarge_pipe(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode))
        (void)::fcntl(fd, F_SETPIPE_SZ, 1024 * 1024);
}

bool write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t reply_bytes = 0;
    const std::string_view arg = argc == 2 ? argv[1] : "";
    if (std::from_chars(arg.data(), arg.data() + arg.size(), reply_bytes).ec != std::errc() ||
        reply_bytes == 0) {
        std::fprintf(stderr, "usage: route_echo REPLY_BYTES\n");
        return 2;
    }
    enlarge_pipe(STDIN_FILENO);
    enlarge_pipe(STDOUT_FILENO);
    std::string reply(reply_bytes - 1, 'x');
    reply += '\n';
    std::vector<char> block(std::size_t{1} << 20);
    while (true) {
        const auto got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return 0;
        const auto lines = std::count(block.begin(), block.begin() + got, '\n');
        for (std::ptrdiff_t i = 0; i < lines; ++i)
            if (!write_all(reply)) return 0;
    }
}
