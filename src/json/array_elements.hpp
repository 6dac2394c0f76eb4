#pragma once
// Where each element of a JSON array lies, found from its brackets alone, so
// the parts of a large array can be read side by side.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace zorv::json {

struct ElementSpan {
    std::size_t begin = 0;  // the element's opening bracket
    std::size_t end = 0;    // just past its closing bracket
};

struct ArrayElements {
    std::vector<ElementSpan> elements;
    std::size_t end = 0;  // just past the array's closing bracket
};

// `open` indexes the array's `[`. Answers its elements when each is an object
// or an array and only commas and white space lie between them; nullopt
// otherwise, and then the ordinary reading of the array finds the fault.
std::optional<ArrayElements> container_elements(std::string_view text, std::size_t open);

}  // namespace zorv::json
