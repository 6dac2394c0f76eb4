#pragma once
#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zorv::devhost {

// An owned file descriptor, closed when it goes.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();

  private:
    int fd_ = -1;
};

// A listening TCP socket on 127.0.0.1 only; port 0 takes a free one.
[[nodiscard]] std::expected<Fd, std::string> listen_on_loopback(std::uint16_t port);

// The port a socket is bound to.
std::uint16_t local_port(int fd);

// Reads and writes on a connection give up after `limit` without progress.
void set_io_timeouts(int fd, std::chrono::seconds limit);

// Writes all of `bytes`; false when the peer is gone or the write timed out.
// `more` says more bytes follow at once (a response's body after its head),
// so the two go out in full packets instead of the head alone.
bool send_all(int fd, std::string_view bytes, bool more = false);

// After an answer sent before the whole request was read: ends the sending
// side and reads away (for a short while) what the peer still sends, so the
// close does not reset the connection before the peer has read the answer.
void finish_sending(int fd);

}  // namespace zorv::devhost
