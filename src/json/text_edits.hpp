#pragma once
// Applying edits to a JSON text kept from an earlier exchange, so that a large
// value can travel as the few places where it changed.
//
// An edits text is a JSON array of edits, each an array:
//   [path, value]             the value at `path` becomes `value`;
//   [path, from, cut, items]  in the array at `path`, the `cut` elements from
//                             index `from` give way to the elements of `items`.
// A path is an array of steps from the root value: a string names the first
// object member whose key is written with the same bytes, a non-negative
// integer an array element. No edit's path may equal or lead into another's.
#include <expected>
#include <string>
#include <string_view>

namespace zorv::json {

// `text` with each edited value's bytes replaced by the edit's value as
// written in `edits`, and each spliced array rewritten compactly from its
// elements as written; every other byte stays as it was. `edits` may come
// from anywhere: any fault in it, or a path the text does not have, is an
// error in short English. The result is written into `into`'s memory (what it
// holds is dropped), so a caller editing a large text call after call can
// keep one buffer instead of taking fresh pages each time.
[[nodiscard]] std::expected<std::string, std::string> apply_text_edits(std::string_view text,
                                                                       std::string_view edits,
                                                                       std::string into = {});

}  // namespace zorv::json
