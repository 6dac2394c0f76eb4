/*
 * Splits the input of a descriptor into lines held in one growing memory mapping. next hands out a
 * view into the buffer and only notes where the following line starts; the next call moves that
 * remainder to the front, which overwrites the old line. Positions are kept as offsets because
 * grow may move the mapping.
 */
#include "line_reader.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace zorv::tools {

namespace {

constexpr std::size_t block_size = std::size_t{1} << 20;
constexpr std::size_t given_back_from = std::size_t{16} << 20;

}  // namespace

LineReader::~LineReader() {
    if (data_ != nullptr) ::munmap(data_, capacity_);
}

bool LineReader::grow() {
    // Doubles, but adds at least one block: an empty buffer gets 1 MiB, and a line that outgrows
    // it gets 2 MiB. On failure the old mapping stays as it was.
    const std::size_t capacity = std::max(2 * capacity_, size_ + block_size);
    void* grown = data_ == nullptr ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                   : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) return false;
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
    return true;
}

bool LineReader::read_more() {
    if (capacity_ - size_ < block_size && !grow()) throw std::bad_alloc();
    ssize_t got = 0;
    do {
        got = ::read(fd_, data_ + size_, capacity_ - size_);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    size_ += static_cast<std::size_t>(got);
    return true;
}

std::optional<std::string_view> LineReader::next() {
    // What the last line took goes; the start of the next one moves to the front.
    if (start_ > 0) {
        std::memmove(data_, data_ + start_, size_ - start_);
        size_ -= start_;
        scanned_ -= start_;
        start_ = 0;
    }
    while (true) {
        const void* end =
            scanned_ < size_ ? std::memchr(data_ + scanned_, '\n', size_ - scanned_) : nullptr;
        if (end != nullptr) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(end) - data_);
            // With "ab\ncd" in the buffer, length is 2 and start_ becomes 3, so the next call
            // begins with "cd".
            start_ = scanned_ = length + 1;
            return std::string_view(data_, length);
        }
        // What has been searched is not searched again, so a long line costs one pass however many
        // reads it takes.
        scanned_ = size_;
        if (!ended_ && !read_more()) ended_ = true;
        if (ended_) {
            if (size_ == 0) return std::nullopt;
            // Marks the unterminated last line as taken; the next call then finds size_ at 0 and
            // returns nothing.
            start_ = scanned_ = size_;
            return std::string_view(data_, size_);
        }
    }
}

void LineReader::give_back_line() {
    if (start_ < given_back_from) return;
    // Whole pages before the next line's first byte; the mapping starts on a page.
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    (void)::madvise(data_, start_ / page * page, MADV_DONTNEED);
}

}  // namespace zorv::tools
