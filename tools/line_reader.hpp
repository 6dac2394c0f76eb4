#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace zorv::tools {

// Reads a descriptor a line at a time, in large blocks straight from the
// descriptor: a call on standard input may be a line of many megabytes. The
// buffer is kept from line to line, so a large call reuses its memory; it is
// a mapping of its own that grows in place (the system moves its pages, not
// their bytes), so growing neither copies the line nor leaves the smaller
// buffers behind it in the process's memory.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader();

    // The next line without its '\n' (the last one may lack it), valid until
    // the next call; nothing at the end of the input or on a read error.
    [[nodiscard]] std::optional<std::string_view> next();

    // Gives the memory of the line last read back to the system when it is
    // of tens of megabytes; its text is gone, the input after it stays.
    // Smaller lines keep their memory for the next: taking fresh pages again
    // would cost more than they hold.
    void give_back_line();

  private:
    bool read_more();
    bool grow();

    int fd_;
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t start_ = 0;    // where the next line begins
    std::size_t scanned_ = 0;  // bytes before this hold no '\n'
    bool ended_ = false;
};

}  // namespace zorv::tools
