#include "app/args.hpp"

#include <algorithm>
#include <utility>

#include "json/found.hpp"
#include "json/text_reader.hpp"
#include "model/project_json.hpp"

namespace zorv::app {

namespace {

using Members = std::vector<std::pair<std::string, std::string_view>>;

// What Args::parse reads of a nested argument object: its members, and its
// own text, which tells it from another value under the same key.
struct Nested {
    std::string_view key;
    Members members;
    std::string_view text;
};

// Reads the members of the object whose '{' the reader has just eaten, up to
// and past its '}': each value as the text its structure spans. The member
// `nested->key` whose value is an object is read the same way, in the same
// pass, into `nested`; `inside_nested` is that reading. False, with the
// reader's error, where the text breaks.
bool read_members(json::TextReader& reader, std::string_view json, Members& members, Nested* nested,
                  bool inside_nested = false) {
    for (bool first = true;; first = false) {
        auto next = reader.peek_ws();
        if (next == '}' && first) break;
        if (!first) {
            if (next == '}') break;
            if (next != ',')
                return reader.fail_syntax_at_next(next ? json::Syntax::expected_object_comma_or_end
                                                       : json::Syntax::eof_object);
            reader.eat();
            next = reader.peek_ws();
        }
        if (next != '"')
            return reader.fail_syntax_at_next(!next         ? json::Syntax::eof_object
                                              : next == '}' ? json::Syntax::trailing_comma
                                                            : json::Syntax::key_must_be_a_string);
        std::string key;
        if (!reader.read_string(key)) return false;
        next = reader.peek_ws();
        if (next != ':')
            return reader.fail_syntax_at_next(next ? json::Syntax::expected_colon
                                                   : json::Syntax::eof_object);
        reader.eat();
        char first_byte = 0;
        if (!reader.peek_value(first_byte)) return false;
        const auto start = static_cast<std::size_t>(reader.offset());
        if (nested != nullptr && first_byte == '{' && key == nested->key) {
            reader.eat();
            nested->members.clear();
            if (!read_members(reader, json, nested->members, nullptr, true)) return false;
            nested->text = json.substr(start, reader.offset() - start);
        } else {
            if (!reader.skip_structure()) return false;
            if (reader.offset() == start)
                return reader.fail_syntax_at_next(json::Syntax::expected_value);
        }
        const auto value = json.substr(start, reader.offset() - start);
        // A malformed word may hold brackets or quotation marks, which the
        // plain reading's scan of the whole object takes for structure:
        // such an object is left to that reading.
        if (inside_nested && first_byte != '{' && first_byte != '[' && first_byte != '"' &&
            value.find_first_of("\"[{") != std::string_view::npos)
            return reader.fail_syntax_at_next(json::Syntax::expected_value);
        members.emplace_back(std::move(key), value);
    }
    reader.eat();
    return true;
}

}  // namespace

std::expected<Args, std::string> Args::parse(std::string_view command, std::string_view json) {
    Args args;
    args.command_ = std::string(command);
    json::TextReader reader(json);
    const auto fail = [&] { return std::unexpected(reader.take_error().text()); };
    char c = 0;
    if (!reader.peek_value(c)) return fail();
    if (c != '{') {
        // Anything but an object carries no keys; check it all the same.
        if (!reader.skip_value() || !reader.finish()) return fail();
        return args;
    }
    reader.eat();
    if (!read_members(reader, json, args.members_, nullptr) || !reader.finish()) return fail();
    return args;
}

std::expected<Args, std::string> Args::parse(std::string_view command, std::string_view json,
                                             std::string_view nested_key) {
    Args args;
    args.command_ = std::string(command);
    Nested nested{nested_key, {}, {}};
    json::TextReader reader(json);
    char c = 0;
    if (reader.peek_value(c) && c == '{') {
        reader.eat();
        if (read_members(reader, json, args.members_, &nested) && reader.finish()) {
            args.nested_members_ = std::move(nested.members);
            args.nested_text_ = nested.text;
            return args;
        }
    }
    // A fault, in the call or in the object within: its text and place are
    // those the plain reading gives, which reads the object only when its
    // command asks.
    return parse(command, json);
}

std::optional<Args> Args::nested(std::string_view key, std::string_view command) const {
    const auto* text = find(key);
    if (text == nullptr || nested_text_.empty() || text->data() != nested_text_.data() ||
        text->size() != nested_text_.size())
        return std::nullopt;
    Args args;
    args.command_ = std::string(command);
    args.members_ = nested_members_;
    return args;
}

void Args::finish_reading() {
    members_.clear();
    if (tell_read_) std::exchange(tell_read_, {})();
}

const std::string_view* Args::find(std::string_view key) const {
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

std::optional<std::string_view> Args::raw(std::string_view key) const {
    const auto* text = find(key);
    if (text == nullptr) return std::nullopt;
    return *text;
}

std::size_t Args::given(std::string_view key) const {
    return static_cast<std::size_t>(
        std::ranges::count(members_, key, &std::pair<std::string, std::string_view>::first));
}

std::string Args::invalid(std::string_view key, std::string_view reason) const {
    std::string text = "invalid args `";
    text += key;
    text += "` for command `";
    text += command_;
    text += "`: ";
    text += reason;
    return text;
}

std::string Args::missing(std::string_view key) const {
    std::string reason = "command " + command_ + " missing required key ";
    reason += key;
    return invalid(key, reason);
}

std::expected<json::Value, std::string> Args::parsed(std::string_view key) const {
    const auto* text = find(key);
    if (text == nullptr) return std::unexpected(missing(key));
    // The message was only scanned for its structure: a value that is not
    // JSON is answered with the reader's text, placed within the value.
    auto value = json::parse_value(*text);
    if (!value) return std::unexpected(value.error().text());
    return std::move(*value);
}

std::expected<std::string, std::string> Args::text(std::string_view key) const {
    auto value = parsed(key);
    if (!value) return std::unexpected(value.error());
    if (value->kind() != json::Value::Kind::string)
        return std::unexpected(invalid(key, json::invalid_type(value->found(), "a string")));
    return value->as_string();
}

std::expected<std::optional<std::string>, std::string> Args::text_or_null(
    std::string_view key) const {
    if (find(key) == nullptr) return std::optional<std::string>();
    auto value = parsed(key);
    if (!value) return std::unexpected(value.error());
    if (value->is_null()) return std::optional<std::string>();
    if (value->kind() != json::Value::Kind::string)
        return std::unexpected(invalid(key, json::invalid_type(value->found(), "a string")));
    return std::optional<std::string>(value->as_string());
}

std::expected<std::int64_t, std::string> Args::integer(std::string_view key) const {
    auto value = parsed(key);
    if (!value) return std::unexpected(value.error());
    switch (value->kind()) {
        case json::Value::Kind::signed_int:
            return value->as_signed();
        case json::Value::Kind::unsigned_int:
            if (value->as_unsigned() <= static_cast<std::uint64_t>(INT64_MAX))
                return static_cast<std::int64_t>(value->as_unsigned());
            return std::unexpected(
                invalid(key, "invalid value: " + value->found() + ", expected i64"));
        default:
            return std::unexpected(invalid(key, json::invalid_type(value->found(), "i64")));
    }
}

std::expected<std::uint32_t, std::string> Args::count(std::string_view key) const {
    auto value = parsed(key);
    if (!value) return std::unexpected(value.error());
    switch (value->kind()) {
        case json::Value::Kind::unsigned_int:
            if (value->as_unsigned() <= UINT32_MAX)
                return static_cast<std::uint32_t>(value->as_unsigned());
            [[fallthrough]];
        case json::Value::Kind::signed_int:
            return std::unexpected(
                invalid(key, "invalid value: " + value->found() + ", expected u32"));
        default:
            return std::unexpected(invalid(key, json::invalid_type(value->found(), "u32")));
    }
}

std::expected<bool, std::string> Args::yes_no(std::string_view key) const {
    auto value = parsed(key);
    if (!value) return std::unexpected(value.error());
    if (value->kind() != json::Value::Kind::boolean)
        return std::unexpected(invalid(key, json::invalid_type(value->found(), "a boolean")));
    return value->as_boolean();
}

std::expected<model::Project, std::string> Args::project(std::string_view key) const {
    const auto* text = find(key);
    if (text == nullptr) return std::unexpected(missing(key));
    // A well-formed project without repeated keys reads the same straight
    // from its text; anything else goes the parsed-value way, whose errors
    // are the ones a command reports. That way reads the text where it lies:
    // a parsed copy of a large argument would take many times its size.
    if (auto project = model::read_clean_project_text(*text)) return std::move(*project);
    if (auto checked = json::check_value(*text); !checked)
        return std::unexpected(checked.error().text());
    auto project = model::read_project_value(json::TextValue(*text));
    if (!project) return std::unexpected(invalid(key, project.error()));
    return project;
}

}  // namespace zorv::app
