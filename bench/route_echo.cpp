// The harness floors of route_bench: programs that answer each call with an
// answer of the given size and do nothing else. Timed with the same clients
// as zorv-ipc and zorv-devhost, they show what the pipes, the loopback
// connection and the clients cost by themselves.
//
//   route_echo REPLY_BYTES         a line on standard input, a line back;
//                                  its pipes enlarged as zorv-ipc enlarges its own
//   route_echo --http REPLY_BYTES  an HTTP request on the loopback address
//                                  (port printed first, as a line), an HTTP
//                                  answer back, one connection at a time
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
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

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int answer_lines(const std::string& reply) {
    enlarge_pipe(STDIN_FILENO);
    enlarge_pipe(STDOUT_FILENO);
    std::vector<char> block(std::size_t{1} << 20);
    while (true) {
        const auto got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return 0;
        const auto lines = std::count(block.begin(), block.begin() + got, '\n');
        for (std::ptrdiff_t i = 0; i < lines; ++i)
            if (!write_all(STDOUT_FILENO, reply)) return 0;
    }
}

// Reads a request's head and the body its Content-Length gives (the
// clients route_bench drives send one), into a buffer kept from call to call.
bool read_request(int fd, std::string& buffer) {
    buffer.clear();
    std::size_t body_end = std::string::npos;
    char block[1 << 16];
    while (buffer.size() < body_end) {
        const auto got = ::recv(fd, block, sizeof block, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buffer.append(block, static_cast<std::size_t>(got));
        const auto head_end = buffer.find("\r\n\r\n");
        if (body_end != std::string::npos || head_end == std::string::npos) continue;
        constexpr std::string_view field = "\r\ncontent-length:";
        std::string lowered = buffer.substr(0, head_end);
        std::ranges::transform(lowered, lowered.begin(),
                               [](char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; });
        const auto at = lowered.find(field);
        std::size_t length = 0;
        if (at != std::string::npos) {
            const char* digits = lowered.data() + at + field.size();
            while (*digits == ' ')
                ++digits;
            std::from_chars(digits, lowered.data() + lowered.size(), length);
        }
        body_end = head_end + 4 + length;
    }
    return true;
}

int answer_http(const std::string& reply) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("route_echo");
        return 1;
    }
    std::printf("%u\n", static_cast<unsigned>(ntohs(address.sin_port)));
    std::fflush(stdout);
    const std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
        std::to_string(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply;
    std::string request;
    while (true) {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        if (read_request(connection, request)) (void)write_all(connection, answer);
        ::close(connection);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool http = argc == 3 && std::string_view(argv[1]) == "--http";
    const std::string_view arg = argc == 2 || http ? argv[argc - 1] : "";
    std::size_t reply_bytes = 0;
    if (std::from_chars(arg.data(), arg.data() + arg.size(), reply_bytes).ec != std::errc() ||
        reply_bytes == 0) {
        std::fprintf(stderr, "usage: route_echo [--http] REPLY_BYTES\n");
        return 2;
    }
    // A line's answer ends with its line break; an HTTP body is the size given.
    std::string reply(reply_bytes - (http ? 0 : 1), 'x');
    if (!http) reply += '\n';
    return http ? answer_http(reply) : answer_lines(reply);
}
