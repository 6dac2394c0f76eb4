/*
 * Turns single JSON values into C++ values and back, and steps through the punctuation of the
 * lists and objects around them. Reading comes in two families: one takes bytes from a text
 * reader, which keeps the error itself, and the other takes an already parsed value and puts the
 * message into an error string. Both answer false on failure and share the variant lookup and the
 * wording of expectations. Optional readers deal with null themselves and pass anything else to
 * the plain reader of the same type. The stepping functions leave the closing bracket unread, so
 * their caller has to take it.
 */
#include "model/record_io.hpp"

namespace zorv::model::io {
namespace {

// Names match byte for byte, and the first match gives the index. Without a match `index` keeps
// its old value, so callers must go by the answer.
bool variant_index(std::span<const std::string_view> names, std::string_view name,
                   std::size_t& index) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            index = i;
            return true;
        }
    }
    return false;
}

// Looks at one byte only, enough to tell a number from another kind of value. A lone minus passes
// here and is left to the number reader.
bool is_number_start(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}

// Shared by the text and the parsed reader of counts, so a negative count is worded alike in both.
// `found` is the finished description of the value, not the bare number.
std::string negative_count(std::string_view found) {
    std::string text = "invalid value: ";
    text += found;
    text += ", expected ";
    text += expected_count;
    return text;
}

}  // namespace

// Key `project`, command `save` and reason "bad" give: invalid args `project` for command `save`:
// bad.
std::string invalid_arg(std::string_view key, std::string_view command, std::string_view reason) {
    std::string text = "invalid args `";
    text += key;
    text += "` for command `";
    text += command;
    text += "`: ";
    text += reason;
    return text;
}

std::string missing_field(std::string_view key) {
    std::string text = "missing field `";
    text += key;
    text += '`';
    return text;
}

// The name `c` against the names `a` and `b` gives: unknown variant `c`, expected one of `a`, `b`.
// The names keep the order of the table.
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names) {
    std::string text = "unknown variant `";
    text += name;
    text += "`, expected one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ", ";
        text += '`';
        text += names[i];
        text += '`';
    }
    return text;
}

void write(json::Writer& w, const std::string& value) {
    w.string(value);
}
void write(json::Writer& w, double value) {
    w.number(value);
}
void write(json::Writer& w, const std::optional<double>& value) {
    w.optional_number(value);
}
void write(json::Writer& w, bool value) {
    w.boolean(value);
}
void write(json::Writer& w, const std::optional<bool>& value) {
    w.optional_boolean(value);
}
void write(json::Writer& w, std::uint64_t value) {
    w.unsigned_integer(value);
}
void write(json::Writer& w, std::uint32_t value) {
    w.unsigned_integer(value);
}
void write(json::Writer& w, const std::optional<std::string>& value) {
    if (value)
        w.string(*value);
    else
        w.null();
}
// An empty optional is written as null, which the optional count readers below turn back into an
// empty one. A count of zero is written as a number, so the two stay distinct.
void write(json::Writer& w, const std::optional<std::uint64_t>& value) {
    if (value)
        w.unsigned_integer(*value);
    else
        w.null();
}

// Call it with `first` true once the opening bracket is taken, then again after reading each
// element. In `[1, 2]` the first call stops at 1 and clears `first`, the second takes the comma
// and stops at 2, and the third sees the bracket and answers true with `more` false. A false
// answer means a fault, not the end of the list.
bool next_element(json::TextReader& r, bool& first, bool& more) {
    auto next = r.peek_ws();
    more = false;
    if (next == ']') return true;
    if (!first) {
        if (next != ',')
            return r.fail_syntax_at_next(next ? json::Syntax::expected_list_comma_or_end
                                              : json::Syntax::eof_list);
        r.eat();
        next = r.peek_ws();
        // In `[1,]` the comma is already taken, so the bracket has to be refused here; the next
        // call would accept it as a normal end.
        if (next == ']') return r.fail_syntax_at_next(json::Syntax::trailing_comma);
        // Where the text breaks off decides the error: `[1` is an unfinished list, while `[1,`
        // lacks a value.
        if (!next) return r.fail_syntax_at_next(json::Syntax::eof_value);
    } else if (!next) {
        return r.fail_syntax_at_next(json::Syntax::eof_list);
    }
    first = false;
    more = true;
    return true;
}

// Works like next_element, but stops at the opening quote of a key. The caller then reads the key,
// calls take_colon and reads the value before asking for the next member.
bool next_member(json::TextReader& r, bool& first, bool& more) {
    auto next = r.peek_ws();
    more = false;
    if (next == '}') return true;
    if (!first) {
        if (next != ',')
            return r.fail_syntax_at_next(next ? json::Syntax::expected_object_comma_or_end
                                              : json::Syntax::eof_object);
        r.eat();
        next = r.peek_ws();
        if (!next) return r.fail_syntax_at_next(json::Syntax::eof_value);
        if (next == '}') return r.fail_syntax_at_next(json::Syntax::trailing_comma);
    } else if (!next) {
        return r.fail_syntax_at_next(json::Syntax::eof_object);
    }
    // First and later members both pass this check, so `{,` is reported as a key that is not a
    // string.
    if (next != '"') return r.fail_syntax_at_next(json::Syntax::key_must_be_a_string);
    first = false;
    more = true;
    return true;
}

bool take_colon(json::TextReader& r) {
    const auto next = r.peek_ws();
    if (next != ':')
        return r.fail_syntax_at_next(next ? json::Syntax::expected_colon
                                          : json::Syntax::eof_object);
    r.eat();
    return true;
}

// The first byte settles the type before anything is read, so a value of another kind gets a type
// error rather than a syntax error.
bool read(json::TextReader& r, std::string& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != '"') return r.fail_invalid_type(expected_text);
    return r.read_string(out);
}

bool read(json::TextReader& r, double& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (!is_number_start(c)) return r.fail_invalid_type(expected_number);
    return r.read_double(out);
}

bool read(json::TextReader& r, std::optional<double>& out) {
    const auto next = r.peek_ws();
    if (next == 'n') {
        r.eat();
        // Cleared before the rest of the word is checked: a misspelt null fails with `out` already
        // empty.
        out.reset();
        return r.read_ident("ull");
    }
    double value = 0;
    if (next && is_number_start(*next)) {
        if (!r.read_double(value)) return false;
        out = value;
        return true;
    }
    // The next byte starts neither null nor a number, or the text has ended, so the plain reader
    // is called for the error it reports.
    if (!read(r, value)) return false;
    out = value;
    return true;
}

bool read(json::TextReader& r, bool& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != 't' && c != 'f') return r.fail_invalid_type(expected_flag);
    r.eat();
    // The first letter decides the flag and read_ident checks the rest, so after a failure `out`
    // may already have changed.
    out = c == 't';
    return r.read_ident(out ? "rue" : "alse");
}

bool read(json::TextReader& r, std::optional<bool>& out) {
    if (r.peek_ws() == 'n') {
        r.eat();
        out.reset();
        return r.read_ident("ull");
    }
    bool value = false;
    if (!read(r, value)) return false;
    out = value;
    return true;
}

bool read(json::TextReader& r, std::uint64_t& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (!is_number_start(c)) return r.fail_invalid_type(expected_count);
    json::Number number;
    if (!r.read_number(number)) return false;
    // The kind of the number decides: 3 is stored, -3 is an invalid value and 3.5 an invalid type.
    // The number has been read by then, so both errors are placed where the reader now stands.
    switch (number.kind) {
        case json::Number::Kind::unsigned_int:
            out = number.u;
            return true;
        case json::Number::Kind::signed_int:
            return r.fail_message_here(negative_count(json::found_number(number)));
        case json::Number::Kind::floating:
            break;
    }
    return r.fail_message_here(json::invalid_type(json::found_number(number), expected_count));
}

bool read(json::TextReader& r, std::optional<std::uint64_t>& out) {
    if (r.peek_ws() == 'n') {
        r.eat();
        out.reset();
        return r.read_ident("ull");
    }
    std::uint64_t value = 0;
    if (!read(r, value)) return false;
    out = value;
    return true;
}

// A variant is its name, or an object of one member whose key is the name
// and whose value is null.
bool read_variant(json::TextReader& r, std::span<const std::string_view> names,
                  std::size_t& index) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    std::string name;
    if (c == '"') {
        if (!r.read_string(name)) return false;
        return variant_index(names, name, index) ||
               r.fail_message_here(unknown_variant(name, names));
    }
    if (c != '{') return r.fail_syntax_at_next(json::Syntax::expected_value);
    // enter() takes the brace and opens a nesting level that leave() closes at the end. Failing
    // returns skip leave(), as a fault ends the reading.
    if (!r.enter()) return false;
    auto next = r.peek_ws();
    if (!next) return r.fail_syntax_at_next(json::Syntax::eof_value);
    if (next == '}') return r.fail_syntax_at_next(json::Syntax::expected_value);
    if (next != '"') return r.fail_syntax_at_next(json::Syntax::key_must_be_a_string);
    if (!r.read_string(name)) return false;
    // The name is checked before the colon, so an unknown name is reported even when the colon is
    // missing too.
    if (!variant_index(names, name, index))
        return r.fail_message_here(unknown_variant(name, names));
    next = r.peek_ws();
    if (next != ':')
        return r.fail_syntax_at_next(next ? json::Syntax::expected_colon
                                          : json::Syntax::eof_object);
    r.eat();
    if (!r.peek_value(c)) return false;
    if (c != 'n') return r.fail_invalid_type("unit");
    r.eat();
    if (!r.read_ident("ull")) return false;
    next = r.peek_ws();
    // Only one member is allowed: `{"a":null}` gives the same index as `"a"`, while a comma after
    // null is refused here.
    if (next != '}')
        return r.fail_syntax_here(next ? json::Syntax::expected_value : json::Syntax::eof_object);
    r.eat();
    r.leave();
    return true;
}

// From here on the value is already parsed, so errors carry no position. `error` is written only
// on failure, and these plain and optional readers then leave `out` as it was.
template <ParsedValue V>
bool read(const V& v, std::string& out, std::string& error) {
    if (v.kind() != json::Value::Kind::string) {
        error = json::invalid_type(v.found(), expected_text);
        return false;
    }
    out = v.as_string();
    return true;
}

template <ParsedValue V>
bool read(const V& v, double& out, std::string& error) {
    if (!v.is_number()) {
        error = json::invalid_type(v.found(), expected_number);
        return false;
    }
    out = v.as_double();
    return true;
}

template <ParsedValue V>
bool read(const V& v, std::optional<double>& out, std::string& error) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    // Read into a local first, so a value of the wrong kind does not disturb what `out` held.
    double value = 0;
    if (!read(v, value, error)) return false;
    out = value;
    return true;
}

template <ParsedValue V>
bool read(const V& v, bool& out, std::string& error) {
    if (v.kind() != json::Value::Kind::boolean) {
        error = json::invalid_type(v.found(), expected_flag);
        return false;
    }
    out = v.as_boolean();
    return true;
}

template <ParsedValue V>
bool read(const V& v, std::optional<bool>& out, std::string& error) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    bool value = false;
    if (!read(v, value, error)) return false;
    out = value;
    return true;
}

template <ParsedValue V>
bool read(const V& v, std::uint64_t& out, std::string& error) {
    switch (v.kind()) {
        case json::Value::Kind::unsigned_int:
            out = v.as_unsigned();
            return true;
        case json::Value::Kind::signed_int:
            error = negative_count(v.found());
            return false;
        // Floating values land here along with text, flags and null: they are refused, not
        // rounded.
        default:
            error = json::invalid_type(v.found(), expected_count);
            return false;
    }
}

template <ParsedValue V>
bool read(const V& v, std::optional<std::uint64_t>& out, std::string& error) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    std::uint64_t value = 0;
    if (!read(v, value, error)) return false;
    out = value;
    return true;
}

template <ParsedValue V>
bool read_variant(const V& v, std::span<const std::string_view> names, std::size_t& index,
                  std::string& error) {
    if (v.kind() == json::Value::Kind::string) {
        const std::string name = v.as_string();
        if (variant_index(names, name, index)) return true;
        error = unknown_variant(name, names);
        return false;
    }
    if (v.kind() != json::Value::Kind::object) {
        error = json::invalid_type(v.found(), "string or map");
        return false;
    }
    // An object that is empty or has several members yields no member here and gets one common
    // message, where the text reader names the exact syntax fault.
    const auto member = v.only_member();
    if (!member) {
        error = "invalid value: map, expected map with a single key";
        return false;
    }
    if (!variant_index(names, member->key, index)) {
        error = unknown_variant(member->key, names);
        return false;
    }
    // `index` already holds the match at this point, so a caller must not use it after a false
    // answer.
    if (!member->value.is_null()) {
        error = json::invalid_type(member->value.found(), "unit");
        return false;
    }
    return true;
}

// The parsed values the readers take: built, or read where they lie.
#define ZORV_READERS_OF(V)                                                                \
    template bool read(const V&, std::string&, std::string&);                             \
    template bool read(const V&, double&, std::string&);                                  \
    template bool read(const V&, std::optional<double>&, std::string&);                   \
    template bool read(const V&, bool&, std::string&);                                    \
    template bool read(const V&, std::optional<bool>&, std::string&);                     \
    template bool read(const V&, std::uint64_t&, std::string&);                           \
    template bool read(const V&, std::optional<std::uint64_t>&, std::string&);            \
    template bool read_variant(const V&, std::span<const std::string_view>, std::size_t&, \
                               std::string&);
// The template bodies exist only in this source file, so other sources can link only to the types
// instantiated here. Another parsed value type needs its own line, and another reader of parsed
// values a line in the macro.
ZORV_READERS_OF(json::Value)
ZORV_READERS_OF(json::TextValue)
#undef ZORV_READERS_OF

}  // namespace zorv::model::io
