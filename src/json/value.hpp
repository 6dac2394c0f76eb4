#pragma once
#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/error.hpp"
#include "json/writer.hpp"

namespace zorv::json {

// A parsed JSON value, for command arguments. Whole numbers that fit 64 bits
// keep their integer kind; an object's keys are unique and in byte order
// (a key given twice keeps its last value), so readers meet the members of
// an object in that order.
class Value {
  public:
    enum class Kind { null, boolean, signed_int, unsigned_int, floating, string, array, object };

    Value() = default;
    static Value boolean(bool value);
    static Value signed_int(std::int64_t value);
    static Value unsigned_int(std::uint64_t value);
    static Value floating(double value);
    static Value string(std::string value);
    static Value array(std::vector<Value> items);
    // Members in any order; sorted here, the last of equal keys kept.
    static Value object(std::vector<std::pair<std::string, Value>> members);

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::null; }
    bool is_number() const {
        return kind_ == Kind::signed_int || kind_ == Kind::unsigned_int || kind_ == Kind::floating;
    }

    bool as_boolean() const { return boolean_; }
    std::int64_t as_signed() const { return signed_; }
    std::uint64_t as_unsigned() const { return unsigned_; }
    double as_double() const;  // any number kind
    const std::string& as_string() const { return string_; }

    // Array elements, or an object's values (in key order).
    const std::vector<Value>& items() const { return items_; }
    // An object's keys, in byte order.
    const std::vector<std::string>& keys() const { return keys_; }
    // The member of an object with this key, or nullptr.
    const Value* find(std::string_view key) const;
    // The member of each key, or nullptr.
    template <std::size_t N>
    std::array<const Value*, N> find_all(const std::array<std::string_view, N>& keys) const {
        std::array<const Value*, N> found;
        for (std::size_t i = 0; i < N; ++i)
            found[i] = find(keys[i]);
        return found;
    }
    struct Member {
        std::string_view key;
        const Value& value;
    };
    // An object's one member; nullopt when it has more or none.
    std::optional<Member> only_member() const;

    // How read errors name this value: null, boolean `true`, integer `5`,
    // floating point `1.5`, string "x", sequence, map.
    std::string found() const;

  private:
    Kind kind_ = Kind::null;
    bool boolean_ = false;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double floating_ = 0;
    std::string string_;
    std::vector<Value> items_;
    std::vector<std::string> keys_;
};

// Parses a whole text (white space around it allowed) into a value; nesting
// deeper than the readers' limit fails with "recursion limit exceeded".
[[nodiscard]] std::expected<Value, Error> parse_value(std::string_view text);
// Checks a text as parse_value reads it, with the same errors, building
// nothing.
[[nodiscard]] std::expected<void, Error> check_value(std::string_view text);

void write_value(Writer& writer, const Value& value);

}  // namespace zorv::json
