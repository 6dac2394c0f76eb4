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
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "devhost/http_request.hpp"
#include "devhost/http_response.hpp"
#include "devhost/socket.hpp"
#include "pipe_size.hpp"
#include "platform/memory.hpp"
#include "write_parts.hpp"

namespace {

int answer_lines(const std::string& reply) {
    zorv::tools::enlarge_pipe(STDIN_FILENO);
    zorv::tools::enlarge_pipe(STDOUT_FILENO);
    const std::string_view answer[] = {reply};
    std::vector<char> block(std::size_t{1} << 20);
    while (true) {
        const auto got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return 0;
        const auto lines = std::count(block.begin(), block.begin() + got, '\n');
        for (std::ptrdiff_t i = 0; i < lines; ++i)
            if (!zorv::tools::write_parts(STDOUT_FILENO, answer)) return 0;
    }
}

// Answers each request with devhost's own pieces (its listener, request
// reader and answer head), one connection at a time.
int answer_http(const std::string& reply) {
    using namespace zorv::devhost;
    zorv::platform::keep_freed_memory();  // as devhost: each body reuses the last one's memory
    auto listener = listen_on_loopback(0);
    if (!listener) {
        std::fprintf(stderr, "route_echo: %s\n", listener.error().c_str());
        return 1;
    }
    std::printf("%u\n", static_cast<unsigned>(local_port(listener->get())));
    std::fflush(stdout);
    const std::string head = response_head(json_response(200, reply));
    while (true) {
        Fd connection(::accept(listener->get(), nullptr, nullptr));
        if (connection && read_request(connection.get(), RequestLimits{}))
            (void)(send_all(connection.get(), head, true) && send_all(connection.get(), reply));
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
