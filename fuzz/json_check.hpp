#pragma once
// The check every text handed to the page must pass: one JSON object of
// valid UTF-8.
#include <string_view>

#include "check.hpp"
#include "json/value.hpp"
#include "text/utf8.hpp"

namespace zorv::fuzz {

inline void check_json_object(std::string_view text, std::string_view what) {
    check(text::is_valid_utf8(text), what, text);
    const auto parsed = json::parse_value(text);
    check(parsed && parsed->kind() == json::Value::Kind::object, what, text);
}

}  // namespace zorv::fuzz
