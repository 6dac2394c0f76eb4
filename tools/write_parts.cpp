#include "write_parts.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace zorv::tools {

namespace {

// Waits until the descriptor takes more; its failure shows in the next write.
bool wait_writable(int fd) {
    pollfd ready{fd, POLLOUT, 0};
    while (::poll(&ready, 1, -1) < 0)
        if (errno != EINTR) return false;
    return true;
}

// Hands all of `parts` to `write_some(iovecs, count)`, a writev or sendmsg,
// which answers the bytes it took or -1. A descriptor that is not ready is
// waited for when `wait_when_busy`, else it fails the write.
template <class WriteSome>
bool write_vectors(int fd, std::span<const std::string_view> parts, bool wait_when_busy,
                   WriteSome write_some) {
    std::vector<iovec> rest;
    rest.reserve(parts.size());
    for (const std::string_view part : parts)
        if (!part.empty()) rest.push_back({const_cast<char*>(part.data()), part.size()});
    std::size_t first = 0;
    while (first < rest.size()) {
        const auto count = static_cast<int>(std::min<std::size_t>(rest.size() - first, IOV_MAX));
        const ssize_t written = write_some(rest.data() + first, count);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait_when_busy &&
            wait_writable(fd))
            continue;
        if (written <= 0) return false;
        // Past the parts written whole, into the one written in part.
        auto done = static_cast<std::size_t>(written);
        while (first < rest.size() && done >= rest[first].iov_len)
            done -= rest[first++].iov_len;
        if (done > 0) {
            rest[first].iov_base = static_cast<char*>(rest[first].iov_base) + done;
            rest[first].iov_len -= done;
        }
    }
    return true;
}

}  // namespace

bool write_parts(int fd, std::span<const std::string_view> parts) {
    return write_vectors(fd, parts, true, [fd](const iovec* vectors, int count) {
        return ::writev(fd, vectors, count);
    });
}

bool send_parts(int fd, std::span<const std::string_view> parts) {
    return write_vectors(fd, parts, false, [fd](const iovec* vectors, int count) {
        msghdr message{};
        message.msg_iov = const_cast<iovec*>(vectors);
        message.msg_iovlen = static_cast<std::size_t>(count);
        return ::sendmsg(fd, &message, MSG_NOSIGNAL);
    });
}

}  // namespace zorv::tools
