#pragma once
// Finding the edits between two JSON texts, in the form apply_text_edits
// takes (see text_edits.hpp), so a reply like the last one can travel as the
// places where it differs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorv::json {

// For two JSON texts: edits E with apply_text_edits(before, E) giving `after`
// byte for byte, or nullopt when E would be longer than `most` bytes or when
// the white space around their root values differs. Other texts are not
// checked in full: their edits are nullopt or refused by apply_text_edits.
// Equal values give no edit; objects with the same keys in the same order,
// and arrays of the same length, are compared item by item; arrays of
// different lengths keep their common leading and trailing elements and
// splice the middle; anything else is put whole. Meant for compact texts,
// like the writer's: white space that differs only makes the edits coarser.
std::optional<std::string> text_edits(std::string_view before, std::string_view after,
                                      std::size_t most);

}  // namespace zorv::json
