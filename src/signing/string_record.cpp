/*
 * Parses a small JSON record straight into strings, without building a document tree.
 * read_string_record picks read_object or read_array by the first character, and both fill one
 * slot per expected key. An empty slot means the key has not been seen, which reveals a repeated
 * key while reading and a missing one at the end.
 */
#include "signing/string_record.hpp"

#include <algorithm>

#include "json/text_reader.hpp"

namespace zorv::signing {

namespace {

// Peeks first, so a number, null or nested value is refused before read_string is called.
bool read_string_value(json::TextReader& reader, std::string& out) {
    char next = 0;
    return reader.peek_value(next) && next == '"' && reader.read_string(out);
}

bool read_object(json::TextReader& reader, std::span<const std::string_view> keys,
                 std::vector<std::optional<std::string>>& slots) {
    if (!reader.enter()) return false;
    bool first = true;
    while (true) {
        auto next = reader.peek_ws();
        if (!next) return false;
        if (*next == '}' && first) break;
        // After a member comes either the closing brace or a comma. What follows a comma must be a
        // quote, so {"a":"x",} is refused.
        if (!first) {
            if (*next == '}') break;
            if (*next != ',') return false;
            reader.eat();
            next = reader.peek_ws();
            if (!next) return false;
        }
        first = false;
        if (*next != '"') return false;
        std::string key;
        if (!reader.read_string(key)) return false;
        if (reader.peek_ws() != ':') return false;
        reader.eat();
        const auto known = std::find(keys.begin(), keys.end(), key);
        // Unknown keys are not remembered, so this loop accepts them even when repeated.
        if (known == keys.end()) {
            if (!reader.skip_value()) return false;
            continue;
        }
        // The key's position in `keys` is its slot index, so members may come in any order.
        auto& slot = slots[static_cast<std::size_t>(known - keys.begin())];
        if (slot) return false;  // a key given twice
        std::string value;
        if (!read_string_value(reader, value)) return false;
        slot = std::move(value);
    }
    // Both breaks above leave the closing brace unread.
    reader.eat();
    reader.leave();
    return true;
}

bool read_array(json::TextReader& reader, std::vector<std::optional<std::string>>& slots) {
    if (!reader.enter()) return false;
    // The slots set the number of strings: a shorter array fails inside the loop, a longer one at
    // the bracket test after it.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) {
            if (reader.peek_ws() != ',') return false;
            reader.eat();
        }
        std::string value;
        if (!read_string_value(reader, value)) return false;
        slots[i] = std::move(value);
    }
    if (reader.peek_ws() != ']') return false;
    reader.eat();
    reader.leave();
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> read_string_record(std::string_view text,
                                                           std::span<const std::string_view> keys,
                                                           bool positional) {
    json::TextReader reader(text);
    std::vector<std::optional<std::string>> slots(keys.size());
    char next = 0;
    if (!reader.peek_value(next)) return std::nullopt;
    bool read = false;
    if (next == '{') {
        read = read_object(reader, keys, slots);
    } else if (next == '[' && positional) {
        read = read_array(reader, slots);
    }
    // `read` is also still false when the text starts with neither bracket, or with an array while
    // `positional` is off.
    if (!read || !reader.finish()) return std::nullopt;

    std::vector<std::string> values;
    values.reserve(slots.size());
    for (auto& slot : slots) {
        if (!slot) return std::nullopt;  // a required key is missing
        values.push_back(std::move(*slot));
    }
    return values;
}

}  // namespace zorv::signing
