#pragma once
// Finding where a JSON array or object ends without reading it, sixteen bytes
// at a time where the processor allows. Used to cut a large value out of its
// surrounding text; whoever reads the value later checks it.
#include <cstddef>
#include <optional>

namespace zorv::json {

// `open` indexes a `[` or `{` in bytes[0, size). Returns the index just past
// the bracket that closes it, counting `[{` up and `]}` down alike outside
// strings, where a backslash takes the byte after it; nothing else is checked.
// Empty when the text ends first. Never reads at or past `size`.
std::optional<std::size_t> structure_end(const unsigned char* bytes, std::size_t size,
                                         std::size_t open);
// The same with the baseline instructions only, whatever the processor has:
// what structure_end does elsewhere, for tests to compare.
std::optional<std::size_t> structure_end_on_baseline(const unsigned char* bytes, std::size_t size,
                                                     std::size_t open);

}  // namespace zorv::json
