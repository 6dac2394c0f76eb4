/*
 * Reads values lazily out of JSON text already known to be well formed, which is why the results
 * of the reader calls are dropped. A value is the text plus the offset of its first byte:
 * construction sets the kind from that byte and converts only numbers, while strings are unescaped
 * on each request. Arrays and objects are walked by skipping from one value to the next, so
 * reaching a late item costs a scan over those before it.
 */
#include "json/text_value.hpp"

#include "json/found.hpp"

namespace zorv::json {
namespace {

// Where the next element or member starts after the value at `value`, or
// npos after the container's last; the text is known to be well formed.
std::size_t next_after(std::string_view text, std::size_t value) {
    // In `[10, 20]`, starting from offset 1, the skip stops at the comma at 3, and the result is
    // 5, past the space. A closing bracket or the end of the text gives npos.
    auto reader = TextReader(text).part_at(value);
    (void)reader.skip_structure();
    if (reader.peek_ws() != ',') return std::string_view::npos;
    reader.eat();
    reader.peek_ws();
    return reader.offset();
}

// Where the first element or member starts in the container opened at
// `open`, or npos when it is empty.
std::size_t first_inside(std::string_view text, std::size_t open) {
    auto reader = TextReader(text).part_at(open + 1);
    const auto next = reader.peek_ws();
    return next == ']' || next == '}' ? std::string_view::npos : reader.offset();
}

std::size_t value_start(std::string_view text) {
    TextReader reader(text);
    reader.peek_ws();
    return reader.offset();
}

}  // namespace

TextValue::TextValue(std::string_view text) : TextValue(text, value_start(text)) {}

TextValue::TextValue(std::string_view text, std::size_t offset) : text_(text), offset_(offset) {
    // The byte is read without a bounds check, so the offset must lie inside the text, on a
    // value's first byte and not on white space.
    switch (text_[offset_]) {
        case 'n':
            kind_ = Value::Kind::null;
            break;
        case 't':
        case 'f':
            kind_ = Value::Kind::boolean;
            break;
        case '"':
            kind_ = Value::Kind::string;
            break;
        case '[':
            kind_ = Value::Kind::array;
            break;
        case '{':
            kind_ = Value::Kind::object;
            break;
        default: {
            auto reader = TextReader(text_).part_at(offset_);
            (void)reader.read_number(number_);
            kind_ = number_.kind == Number::Kind::unsigned_int ? Value::Kind::unsigned_int
                    : number_.kind == Number::Kind::signed_int ? Value::Kind::signed_int
                                                               : Value::Kind::floating;
        }
    }
}

std::string TextValue::as_string() const {
    std::string out;
    auto reader = TextReader(text_).part_at(offset_);
    (void)reader.read_string(out);
    return out;
}

std::string TextValue::found() const {
    switch (kind_) {
        case Value::Kind::null:
            return "null";
        case Value::Kind::boolean:
            return found_boolean(as_boolean());
        case Value::Kind::string:
            return found_string(as_string());
        case Value::Kind::array:
            return "sequence";
        case Value::Kind::object:
            return "map";
        default:
            return found_number(number_);
    }
}

TextValue::Items::Iterator& TextValue::Items::Iterator::operator++() {
    at_ = next_after(text_, at_);
    return *this;
}

TextValue::Items::Iterator TextValue::Items::begin() const {
    return Iterator(text_, first_inside(text_, open_));
}

std::size_t TextValue::Items::size() const {
    // The first call walks the whole array; later ones return the kept count.
    if (!size_) {
        std::size_t count = 0;
        for (auto it = begin(); it != end(); ++it)
            ++count;
        size_ = count;
    }
    return *size_;
}

TextValue TextValue::Items::operator[](std::size_t index) const {
    // The cursor stays where the last call left it, so reading indexes in rising order takes one
    // pass, while a lower index starts again from the front. The index must be below size(), as
    // nothing here stops at the end.
    if (!cursor_ || index < cursor_index_) {
        cursor_ = begin();
        cursor_index_ = 0;
    }
    for (; cursor_index_ < index; ++cursor_index_)
        ++*cursor_;
    return **cursor_;
}

// Visits members in text order, repeated keys included. A key with escapes lives in `scratch`,
// which later keys reuse, so `visit` must copy a key it wants to keep.
void TextValue::each_member(const std::function<void(std::string_view, std::size_t)>& visit) const {
    std::string scratch;
    for (auto at = first_inside(text_, offset_); at != npos;) {
        auto reader = TextReader(text_).part_at(at);
        std::string_view key;
        (void)reader.read_string_view(key, scratch);
        reader.peek_ws();  // the colon
        reader.eat();
        reader.peek_ws();
        const std::size_t value = reader.offset();
        visit(key, value);
        at = next_after(text_, value);
    }
}

// Repeats of one key count as a single member and the last value wins: `{"a":1,"a":2}` gives a
// with 2. An empty object or two different keys give nullopt.
std::optional<TextMember> TextValue::only_member() const {
    std::optional<TextMember> only;
    bool single = true;
    each_member([&](std::string_view key, std::size_t at) {
        if (!only)
            only = TextMember{std::string(key), TextValue(text_, at)};
        else if (only->key == key)
            only->value = TextValue(text_, at);
        else
            single = false;
    });
    if (!single) return std::nullopt;
    return only;
}

}  // namespace zorv::json
