#include "model/record_io.hpp"

namespace zorv::model::io {
namespace {

constexpr std::string_view part_kind_names[] = {"Support", "Span", "Cantilever"};

bool part_kind_from_name(std::string_view name, BeamPartKind& out) {
    for (std::size_t i = 0; i < std::size(part_kind_names); ++i) {
        if (part_kind_names[i] == name) {
            out = static_cast<BeamPartKind>(i);
            return true;
        }
    }
    return false;
}

std::string unknown_part_kind(std::string_view name) {
    return "unknown variant `" + std::string(name) +
           "`, expected one of `Support`, `Span`, `Cantilever`";
}

bool is_number_start(char c) { return c == '-' || (c >= '0' && c <= '9'); }

}  // namespace

void write(json::Writer& w, const std::string& value) { w.string(value); }
void write(json::Writer& w, double value) { w.number(value); }
void write(json::Writer& w, const std::optional<double>& value) { w.optional_number(value); }
void write(json::Writer& w, bool value) { w.boolean(value); }
void write(json::Writer& w, const std::optional<bool>& value) { w.optional_boolean(value); }
void write(json::Writer& w, BeamPartKind value) {
    w.string(part_kind_names[static_cast<std::size_t>(value)]);
}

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
        if (next == ']') return r.fail_syntax_at_next(json::Syntax::trailing_comma);
        if (!next) return r.fail_syntax_at_next(json::Syntax::eof_value);
    } else if (!next) {
        return r.fail_syntax_at_next(json::Syntax::eof_list);
    }
    first = false;
    more = true;
    return true;
}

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
    if (next != '"') return r.fail_syntax_at_next(json::Syntax::key_must_be_a_string);
    first = false;
    more = true;
    return true;
}

bool take_colon(json::TextReader& r) {
    const auto next = r.peek_ws();
    if (next != ':')
        return r.fail_syntax_at_next(next ? json::Syntax::expected_colon : json::Syntax::eof_object);
    r.eat();
    return true;
}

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
    json::Number number;
    if (!r.read_number(number)) return false;
    out = number.as_double();
    return true;
}

bool read(json::TextReader& r, std::optional<double>& out) {
    if (r.peek_ws() == 'n') {
        r.eat();
        out.reset();
        return r.read_ident("ull");
    }
    double value = 0;
    if (!read(r, value)) return false;
    out = value;
    return true;
}

bool read(json::TextReader& r, bool& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != 't' && c != 'f') return r.fail_invalid_type(expected_flag);
    r.eat();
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

// A part kind is a variant name, or an object of one member whose key is the
// name and whose value is null.
bool read(json::TextReader& r, BeamPartKind& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    std::string name;
    if (c == '"') {
        if (!r.read_string(name)) return false;
        return part_kind_from_name(name, out) || r.fail_message_here(unknown_part_kind(name));
    }
    if (c != '{') return r.fail_syntax_at_next(json::Syntax::expected_value);
    if (!r.enter()) return false;
    auto next = r.peek_ws();
    if (!next) return r.fail_syntax_at_next(json::Syntax::eof_value);
    if (next == '}') return r.fail_syntax_at_next(json::Syntax::expected_value);
    if (next != '"') return r.fail_syntax_at_next(json::Syntax::key_must_be_a_string);
    if (!r.read_string(name)) return false;
    if (!part_kind_from_name(name, out)) return r.fail_message_here(unknown_part_kind(name));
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
    if (next != '}')
        return r.fail_syntax_here(next ? json::Syntax::expected_value : json::Syntax::eof_object);
    r.eat();
    r.leave();
    return true;
}

bool read(const json::Value& v, std::string& out, std::string& error) {
    if (v.kind() != json::Value::Kind::string) {
        error = json::invalid_type(v.found(), expected_text);
        return false;
    }
    out = v.as_string();
    return true;
}

bool read(const json::Value& v, double& out, std::string& error) {
    if (!v.is_number()) {
        error = json::invalid_type(v.found(), expected_number);
        return false;
    }
    out = v.as_double();
    return true;
}

bool read(const json::Value& v, std::optional<double>& out, std::string& error) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    double value = 0;
    if (!read(v, value, error)) return false;
    out = value;
    return true;
}

bool read(const json::Value& v, bool& out, std::string& error) {
    if (v.kind() != json::Value::Kind::boolean) {
        error = json::invalid_type(v.found(), expected_flag);
        return false;
    }
    out = v.as_boolean();
    return true;
}

bool read(const json::Value& v, std::optional<bool>& out, std::string& error) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    bool value = false;
    if (!read(v, value, error)) return false;
    out = value;
    return true;
}

bool read(const json::Value& v, BeamPartKind& out, std::string& error) {
    if (v.kind() == json::Value::Kind::string) {
        if (part_kind_from_name(v.as_string(), out)) return true;
        error = unknown_part_kind(v.as_string());
        return false;
    }
    if (v.kind() != json::Value::Kind::object) {
        error = json::invalid_type(v.found(), "string or map");
        return false;
    }
    if (v.keys().size() != 1) {
        error = "invalid value: map, expected map with a single key";
        return false;
    }
    if (!part_kind_from_name(v.keys()[0], out)) {
        error = unknown_part_kind(v.keys()[0]);
        return false;
    }
    if (!v.items()[0].is_null()) {
        error = json::invalid_type(v.items()[0].found(), "unit");
        return false;
    }
    return true;
}

}  // namespace zorv::model::io
