/*
 * Opens a listening TCP socket on the loopback address, bounds how long its connections may block,
 * and sends and drains bytes with plain system calls. Fd closes what it holds when it is destroyed
 * or overwritten, so the early returns of listen_on_loopback leave no descriptor open. The other
 * functions take a bare descriptor and leave closing it to the caller. finish_sending replaces the
 * timeouts set earlier, so it belongs last on a connection.
 */
#include "devhost/socket.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

#include "devhost/decimal.hpp"

namespace zorv::devhost {

Fd& Fd::operator=(Fd&& other) noexcept {
    // Without this check, a move onto itself would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

int Fd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

std::expected<Fd, std::string> listen_on_loopback(std::uint16_t port) {
    const auto failure = [](std::string_view what) {
        return std::unexpected(std::string(what) + ": " + std::strerror(errno));
    };
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return failure("socket");
    const int on = 1;
    // Lets a fixed port be bound again while connections of an earlier run linger in TIME_WAIT.
    if (::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return failure("setsockopt");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return failure("bind 127.0.0.1:" + decimal_text(port));
    if (::listen(fd.get(), 64) != 0) return failure("listen");
    return fd;
}

std::uint16_t local_port(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

void set_io_timeouts(int fd, std::chrono::seconds limit) {
    timeval interval{};
    // A limit of 0 would mean no timeout at all to the system.
    interval.tv_sec = static_cast<time_t>(limit.count());
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &interval, sizeof interval);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &interval, sizeof interval);
}

bool send_all(int fd, std::string_view bytes, bool more) {
    const int flags = MSG_NOSIGNAL | (more ? MSG_MORE : 0);
    while (!bytes.empty()) {
        const auto sent = ::send(fd, bytes.data(), bytes.size(), flags);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A send may take only a part: of 10 bytes with 4 taken, the next turn offers the last 6.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void finish_sending(int fd) {
    constexpr std::size_t most_read_away = 1024 * 1024;
    ::shutdown(fd, SHUT_WR);
    set_io_timeouts(fd, std::chrono::seconds(1));
    char chunk[16 * 1024];
    std::size_t read_away = 0;
    while (read_away < most_read_away) {
        const auto got = ::recv(fd, chunk, sizeof chunk, 0);
        // Ends when the peer closes, on an error, or after one second of silence.
        if (got <= 0) break;
        read_away += static_cast<std::size_t>(got);
    }
}

}  // namespace zorv::devhost
