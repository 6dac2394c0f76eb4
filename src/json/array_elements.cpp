/*
 * Finds the span of each element by jumping from its opening bracket to its matching end, without
 * reading what lies inside. A single position moves forward over white space, elements and commas,
 * and whatever breaks that pattern gives nullopt. An empty array succeeds with no spans.
 */
#include "json/array_elements.hpp"

#include "json/structure_scan.hpp"

namespace zorv::json {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<ArrayElements> container_elements(std::string_view text, std::size_t open) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    ArrayElements array;
    std::size_t at = open + 1;
    const auto skip_space = [&] {
        while (at < text.size() && is_space(text[at]))
            ++at;
        return at < text.size();
    };
    if (!skip_space()) return std::nullopt;
    if (text[at] == ']') {
        array.end = at + 1;
        return array;
    }
    while (true) {
        if (text[at] != '{' && text[at] != '[') return std::nullopt;
        const auto end = structure_end(bytes, text.size(), at);
        if (!end) return std::nullopt;
        array.elements.push_back({at, *end});
        at = *end;
        if (!skip_space()) return std::nullopt;
        if (text[at] == ']') break;
        if (text[at] != ',') return std::nullopt;
        // Past a comma the loop must meet another opening bracket, so `[{},]` gives nullopt.
        ++at;
        if (!skip_space()) return std::nullopt;
    }
    array.end = at + 1;
    return array;
}

}  // namespace zorv::json
