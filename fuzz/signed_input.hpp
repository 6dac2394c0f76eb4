#pragma once
// The inputs of the targets for signed files: the first byte chooses what
// the rest is, a whole file (even) or a payload the target signs itself
// (odd). A payload always reaches a file as JSON text, so only valid UTF-8
// is taken as one.
#include <cstddef>
#include <cstdint>

#include "check.hpp"
#include "text/utf8.hpp"

namespace zorv::fuzz {

template <class ReadFile, class ReadPayload>
void read_signed_input(const std::uint8_t* data, std::size_t size, ReadFile read_file,
                       ReadPayload read_payload) {
    if (size == 0) return;
    const std::string_view rest = as_text(data + 1, size - 1);
    if (data[0] % 2 == 0)
        read_file(rest);
    else if (text::is_valid_utf8(rest))
        read_payload(rest);
}

}  // namespace zorv::fuzz
