#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zorv::tools {

// Reads a descriptor a line at a time, in large blocks straight from the
// descriptor: a call on standard input may be a line of many megabytes. The
// buffer is kept from line to line, so a large call reuses its memory.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next line without its '\n' (the last one may lack it), valid until
    // the next call; nothing at the end of the input or on a read error.
    [[nodiscard]] std::optional<std::string_view> next();

  private:
    bool read_more();

    int fd_;
    std::string buffer_;
    std::size_t start_ = 0;    // where the next line begins
    std::size_t scanned_ = 0;  // bytes before this hold no '\n'
    bool ended_ = false;
};

}  // namespace zorv::tools
