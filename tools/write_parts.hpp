#pragma once
#include <span>
#include <string_view>

namespace zorv::tools {

// Writes `parts` to the descriptor one after another, with as few calls as
// the system allows (writev takes a bounded number of parts a call). A
// partial write or an interrupted call goes on where it stopped; a
// descriptor that is not ready (a non-blocking one) is waited for. False when
// the descriptor fails, as when the reader has gone.
[[nodiscard]] bool write_parts(int fd, std::span<const std::string_view> parts);

// The same on a connected socket: a peer that has gone answers false rather
// than raising SIGPIPE, and so does a send that times out (SO_SNDTIMEO).
[[nodiscard]] bool send_parts(int fd, std::span<const std::string_view> parts);

}  // namespace zorv::tools
