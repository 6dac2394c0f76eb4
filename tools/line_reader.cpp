#include "line_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zorv::tools {

namespace {

constexpr std::size_t block_size = std::size_t{1} << 20;

}  // namespace

bool LineReader::read_more() {
    if (buffer_.capacity() - buffer_.size() < block_size) {
        buffer_.reserve(std::max(2 * buffer_.capacity(), buffer_.size() + block_size));
    }
    const std::size_t size = buffer_.size();
    ssize_t got = 0;
    buffer_.resize_and_overwrite(buffer_.capacity(), [&](char* data, std::size_t room) {
        do {
            got = ::read(fd_, data + size, room - size);
        } while (got < 0 && errno == EINTR);
        return size + static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    });
    return got > 0;
}

std::optional<std::string_view> LineReader::next() {
    // What the last line took goes; the start of the next one moves to the front.
    buffer_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
    while (true) {
        const std::size_t end = buffer_.find('\n', scanned_);
        if (end != std::string::npos) {
            start_ = scanned_ = end + 1;
            return std::string_view(buffer_).substr(0, end);
        }
        scanned_ = buffer_.size();
        if (!ended_ && !read_more()) ended_ = true;
        if (ended_) {
            if (buffer_.empty()) return std::nullopt;
            start_ = scanned_ = buffer_.size();
            return std::string_view(buffer_);
        }
    }
}

}  // namespace zorv::tools
