/*
 * Finds the items of a JSON array or object one after another without reading their values.
 * TextItems::next checks the bracket or comma, takes the key in an object and lets a TextReader
 * skip the value, then moves its own cursor at_ to where that ended. Once it has answered false it
 * keeps doing so.
 */
#include "json/text_items.hpp"

#include "json/string_scan.hpp"

namespace zorv::json {

std::optional<TextItem> root_value(std::string_view text) {
    constexpr std::string_view space = " \t\n\r";
    const std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string_view::npos) return std::nullopt;
    // The end is exclusive. Some byte is known not to be space, so the search from the back finds
    // one too.
    return TextItem{{}, begin, text.find_last_not_of(space) + 1};
}

TextItems::TextItems(std::string_view text, std::size_t open)
    : text_(text), values_(text), at_(open + 1), closer_(text[open] == '[' ? ']' : '}') {}

bool TextItems::skip_space() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return true;
        ++at_;
    }
    return false;
}

bool TextItems::take_key(std::string_view& key) {
    if (text_[at_] != '"') return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t first = at_ + 1;
    std::size_t quote = first;
    while (true) {
        unsigned seen = 0;
        quote = plain_run_end(bytes, quote, text_.size(), seen);
        if (quote >= text_.size()) return false;
        if (text_[quote] == '"') break;
        // A backslash takes the next byte with it, so \" does not end the key.
        quote += text_[quote] == '\\' ? 2u : 1u;
    }
    key = text_.substr(first, quote - first);
    at_ = quote + 1;
    if (!skip_space() || text_[at_] != ':') return false;
    ++at_;
    return true;
}

bool TextItems::next(TextItem& item) {
    // A closing bracket ends at offset 1 or later, so an end_ of 0 can stand for not yet reached.
    if (failed_ || end_ != 0) return false;
    if (!skip_space()) return fail();
    // Tested before the comma, so [1] closes here, while in [1,] the bracket is met as a value and
    // fails.
    if (text_[at_] == closer_) {
        end_ = at_ + 1;
        return false;
    }
    if (!first_) {
        if (text_[at_] != ',') return fail();
        ++at_;
        if (!skip_space()) return fail();
    }
    first_ = false;
    item.key = {};
    if (closer_ == '}' && (!take_key(item.key) || !skip_space())) return fail();
    item.begin = at_;
    values_.resume_at(at_);
    // A closing bracket or comma where a value belongs is no value.
    if (!values_.skip_structure() || values_.offset() == at_) return fail();
    item.end = at_ = values_.offset();
    return true;
}

}  // namespace zorv::json
