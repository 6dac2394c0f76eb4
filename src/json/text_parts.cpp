/*
 * Keeps a text as a list of slices over owned strings and compares, prints or joins them in order.
 * Strings enter through hold, and parts name them by index rather than by address, so held_ may
 * grow without upsetting earlier parts.
 */
#include "json/text_parts.hpp"

#include <ostream>
#include <utility>

namespace zorv::json {

TextParts::TextParts(std::string whole) {
    const std::size_t size = whole.size();
    add(hold(std::move(whole)), 0, size);
}

std::size_t TextParts::hold(std::string text) {
    held_.push_back(std::move(text));
    return held_.size() - 1;
}

void TextParts::add(std::size_t held, std::size_t from, std::size_t size) {
    if (size > 0) parts_.push_back({held, from, size});
}

void TextParts::frame(std::string_view before, std::string_view after) {
    // Both ends share one held string: "ab" and "c" are kept as "abc", with a part of two bytes
    // from 0 and one of one byte from 2.
    const std::size_t held = hold(std::string(before).append(after));
    std::vector<Part> framed;
    framed.reserve(parts_.size() + 2);
    if (!before.empty()) framed.push_back({held, 0, before.size()});
    framed.insert(framed.end(), parts_.begin(), parts_.end());
    parts_ = std::move(framed);
    add(held, before.size(), after.size());
}

std::size_t TextParts::size() const {
    std::size_t total = 0;
    for (const Part& part : parts_)
        total += part.size;
    return total;
}

bool TextParts::operator==(std::string_view text) const {
    // Equal totals keep remove_prefix within the text even after a mismatch.
    if (size() != text.size()) return false;
    bool equal = true;
    each([&](std::string_view part) {
        equal = equal && text.starts_with(part);
        text.remove_prefix(part.size());
    });
    return equal;
}

bool operator==(const TextParts& a, const TextParts& b) {
    // The two may be cut at different places, so one side is joined first.
    std::string whole;
    b.each([&whole](std::string_view part) { whole += part; });
    return a == std::string_view(whole);
}

std::ostream& operator<<(std::ostream& out, const TextParts& text) {
    text.each([&out](std::string_view part) { out << part; });
    return out;
}

std::string TextParts::join(std::string_view before, std::string_view after) && {
    // A single part as long as the only held string must be all of it. No part at all passes when
    // that string is empty.
    if (held_.size() == 1 && parts_.size() <= 1 && size() == held_.front().size()) {
        std::string text = std::move(held_.front());
        text.insert(0, before);
        text += after;
        return text;
    }
    std::string text;
    text.reserve(before.size() + size() + after.size());
    text += before;
    each([&text](std::string_view part) { text += part; });
    text += after;
    return text;
}

}  // namespace zorv::json
