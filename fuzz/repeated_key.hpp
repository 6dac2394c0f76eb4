#pragma once
#include <set>
#include <string>

#include "json/text_reader.hpp"

namespace zorv::fuzz {

// Whether an object in the JSON text (known to be well-formed) holds a key
// twice: the text readers refuse such a text, the parsed value keeps the
// last of the repeated members.
inline bool has_repeated_key(json::TextReader& reader) {
    char next = 0;
    if (!reader.peek_value(next)) return false;
    if (next != '{' && next != '[') {
        (void)reader.skip_value();
        return false;
    }
    reader.eat();
    const char close = next == '{' ? '}' : ']';
    std::set<std::string> keys;
    if (reader.peek_ws() == close) {
        reader.eat();
        return false;
    }
    for (;;) {
        if (close == '}') {
            std::string key;
            reader.peek_ws();
            if (!reader.read_string(key)) return false;
            if (!keys.insert(key).second) return true;
            reader.peek_ws();
            reader.eat();  // ':'
        }
        if (has_repeated_key(reader)) return true;
        const auto after = reader.peek_ws();
        reader.eat();
        if (after == close) return false;
    }
}

}  // namespace zorv::fuzz
