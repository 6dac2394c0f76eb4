/*
 * Builds a tree of JSON values, looks things up in it, and turns text into the tree and back. One
 * recursive reader serves both parse_value and check_value; the pointer it fills is null when the
 * text is only checked, so both accept and refuse the same texts. An object lies in two lists side
 * by side, keys_ and items_, sorted when it is built, and find relies on that order. write_value
 * walks the finished tree and hands each node to a Writer.
 */
#include "json/value.hpp"

#include <algorithm>

#include "json/found.hpp"
#include "json/text_reader.hpp"

namespace zorv::json {

// Like the other scalar factories, sets the kind and the one field that goes with it. The other
// fields keep their defaults, so an accessor of the wrong kind answers false, 0 or empty instead
// of failing.
Value Value::boolean(bool value) {
    Value v;
    v.kind_ = Kind::boolean;
    v.boolean_ = value;
    return v;
}

Value Value::signed_int(std::int64_t value) {
    Value v;
    v.kind_ = Kind::signed_int;
    v.signed_ = value;
    return v;
}

Value Value::unsigned_int(std::uint64_t value) {
    Value v;
    v.kind_ = Kind::unsigned_int;
    v.unsigned_ = value;
    return v;
}

Value Value::floating(double value) {
    Value v;
    v.kind_ = Kind::floating;
    v.floating_ = value;
    return v;
}

Value Value::string(std::string value) {
    Value v;
    v.kind_ = Kind::string;
    v.string_ = std::move(value);
    return v;
}

Value Value::array(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::array;
    v.items_ = std::move(items);
    return v;
}

Value Value::object(std::vector<std::pair<std::string, Value>> members) {
    // Stable, so that among equal keys the later member stays later.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Value v;
    v.kind_ = Kind::object;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Skips a member whose right neighbour has the same key: b:1, a:2, b:3 sorts to a:2, b:1,
        // b:3, then b:1 is dropped. The comparison only looks ahead, so it never meets a key
        // already moved out below.
        if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
        // Both lists grow together, so a key and its value share one index.
        v.keys_.push_back(std::move(members[i].first));
        v.items_.push_back(std::move(members[i].second));
    }
    return v;
}

// Integers beyond 2^53 may round: 9007199254740993 comes back as 9007199254740992. A value that is
// no number gives the default 0.
double Value::as_double() const {
    switch (kind_) {
        case Kind::signed_int:
            return static_cast<double>(signed_);
        case Kind::unsigned_int:
            return static_cast<double>(unsigned_);
        default:
            return floating_;
    }
}

// A binary search, which holds because object() sorted the keys by the same comparison. Other
// kinds have no keys and so give nullptr.
const Value* Value::find(std::string_view key) const {
    const auto it =
        std::lower_bound(keys_.begin(), keys_.end(), key,
                         [](const std::string& a, std::string_view b) { return a < b; });
    // The search stops at the first key not less than the one sought, which may be a greater one:
    // "b" among "a" and "c" lands on "c".
    if (it == keys_.end() || *it != key) return nullptr;
    return &items_[static_cast<std::size_t>(it - keys_.begin())];
}

std::optional<Value::Member> Value::only_member() const {
    if (kind_ != Kind::object || keys_.size() != 1) return std::nullopt;
    // The member refers into this value and must not outlive it. Repeated keys were merged
    // earlier, so an object written {"a":1,"a":2} counts as one member with the value 2.
    return Member{keys_[0], items_[0]};
}

std::string Value::found() const {
    switch (kind_) {
        case Kind::null:
            return "null";
        case Kind::boolean:
            return found_boolean(boolean_);
        case Kind::signed_int:
            // The number sits in the place its kind reads: unsigned second, signed third, floating
            // fourth.
            return found_number({Number::Kind::signed_int, 0, signed_, 0});
        case Kind::unsigned_int:
            return found_number({Number::Kind::unsigned_int, unsigned_, 0, 0});
        case Kind::floating:
            return found_number({Number::Kind::floating, 0, 0, floating_});
        case Kind::string:
            return found_string(string_);
        case Kind::array:
            return "sequence";
        case Kind::object:
            return "map";
    }
    return "null";
}

namespace {

// Reads one value into `out`, or only checks it when `out` is null.
bool parse_into(TextReader& reader, Value* out) {
    char c = 0;
    // A false return anywhere here leaves the error in the reader, where parse_value or
    // check_value takes it.
    if (!reader.peek_value(c)) return false;
    switch (c) {
        case 'n':
            // The first letter is eaten here, so read_ident is given only the rest of the word.
            reader.eat();
            if (!reader.read_ident("ull")) return false;
            if (out) *out = Value();
            return true;
        case 't':
        case 'f':
            reader.eat();
            if (!reader.read_ident(c == 't' ? "rue" : "alse")) return false;
            if (out) *out = Value::boolean(c == 't');
            return true;
        case '"': {
            std::string text;
            if (!reader.read_string(text)) return false;
            if (out) *out = Value::string(std::move(text));
            return true;
        }
        case '[': {
            // Limits the nesting, and with it the depth of this function's own recursion. The
            // matching leave comes after the closing bracket; failing returns skip it because the
            // whole read is given up.
            if (!reader.enter()) return false;
            std::vector<Value> items;
            for (bool first = true;; first = false) {
                auto next = reader.peek_ws();
                // A closing bracket is fine here only on the first pass, as in []. Later passes
                // begin just after a comma, so [1,] fails as a trailing comma.
                if (next == ']') {
                    if (!first) return reader.fail_syntax_at_next(Syntax::trailing_comma);
                    break;
                }
                if (!next) return reader.fail_syntax_at_next(Syntax::eof_list);
                // The element is filled in place. The pointer stays good because items does not
                // grow again until the inner call returns.
                if (!parse_into(reader, out ? &items.emplace_back() : nullptr)) return false;
                next = reader.peek_ws();
                if (next == ',') {
                    reader.eat();
                    continue;
                }
                if (next == ']') break;
                return reader.fail_syntax_at_next(next ? Syntax::expected_list_comma_or_end
                                                       : Syntax::eof_list);
            }
            // Both ways out of the loop leave the closing bracket unread, so it is eaten once
            // here.
            reader.eat();
            reader.leave();
            if (out) *out = Value::array(std::move(items));
            return true;
        }
        case '{': {
            if (!reader.enter()) return false;
            std::vector<std::pair<std::string, Value>> members;
            std::string key;
            for (bool first = true;; first = false) {
                auto next = reader.peek_ws();
                if (next == '}') {
                    if (!first) return reader.fail_syntax_at_next(Syntax::trailing_comma);
                    break;
                }
                if (!next) return reader.fail_syntax_at_next(Syntax::eof_object);
                if (next != '"') return reader.fail_syntax_at_next(Syntax::key_must_be_a_string);
                if (!reader.read_string(key)) return false;
                next = reader.peek_ws();
                if (!next) return reader.fail_syntax_at_next(Syntax::eof_object);
                if (next != ':') return reader.fail_syntax_at_next(Syntax::expected_colon);
                reader.eat();
                Value* member = nullptr;
                if (out) {
                    // Members are gathered as written, repeats included; Value::object sorts and
                    // merges them at the end. The pointer taken next holds until another member is
                    // added, which is after the inner read.
                    members.emplace_back(std::move(key), Value());
                    member = &members.back().second;
                }
                if (!parse_into(reader, member)) return false;
                next = reader.peek_ws();
                if (next == ',') {
                    reader.eat();
                    continue;
                }
                if (next == '}') break;
                return reader.fail_syntax_at_next(next ? Syntax::expected_object_comma_or_end
                                                       : Syntax::eof_object);
            }
            reader.eat();
            reader.leave();
            if (out) *out = Value::object(std::move(members));
            return true;
        }
        default: {
            // Whatever cannot begin a value ends up here, such as the comma in [,1].
            if (c != '-' && (c < '0' || c > '9'))
                return reader.fail_syntax_at_next(Syntax::expected_value);
            Number number;
            if (!reader.read_number(number)) return false;
            // Even a check reads the number in full first, since read_number may refuse it.
            if (!out) return true;
            switch (number.kind) {
                case Number::Kind::unsigned_int:
                    *out = Value::unsigned_int(number.u);
                    break;
                case Number::Kind::signed_int:
                    *out = Value::signed_int(number.i);
                    break;
                case Number::Kind::floating:
                    *out = Value::floating(number.d);
                    break;
            }
            return true;
        }
    }
}

}  // namespace

std::expected<Value, Error> parse_value(std::string_view text) {
    TextReader reader(text);
    Value value;
    // finish runs only after a good value and refuses anything left behind it, as in "1 2". An
    // earlier error is therefore the one reported.
    if (!parse_into(reader, &value) || !reader.finish())
        return std::unexpected(reader.take_error());
    return value;
}

std::expected<void, Error> check_value(std::string_view text) {
    TextReader reader(text);
    if (!parse_into(reader, nullptr) || !reader.finish())
        return std::unexpected(reader.take_error());
    return {};
}

// Objects come out in key order with repeats gone, not as they were written: {"b":1,"a":2} parsed
// and written again gives {"a":2,"b":1}. The recursion goes as deep as the value is nested.
void write_value(Writer& writer, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::null:
            writer.null();
            break;
        case Value::Kind::boolean:
            writer.boolean(value.as_boolean());
            break;
        case Value::Kind::signed_int:
            writer.integer(value.as_signed());
            break;
        case Value::Kind::unsigned_int:
            writer.unsigned_integer(value.as_unsigned());
            break;
        case Value::Kind::floating:
            writer.number(value.as_double());
            break;
        case Value::Kind::string:
            writer.string(value.as_string());
            break;
        case Value::Kind::array:
            writer.begin_array();
            for (const auto& item : value.items())
                write_value(writer, item);
            writer.end_array();
            break;
        case Value::Kind::object:
            writer.begin_object();
            for (std::size_t i = 0; i < value.keys().size(); ++i) {
                writer.key(value.keys()[i]);
                write_value(writer, value.items()[i]);
            }
            writer.end_object();
            break;
    }
}

}  // namespace zorv::json
