#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "json/text_reader.hpp"
#include "json/value.hpp"

namespace zorv::json {

struct TextMember;

// A value read where it lies in a text that check_value has passed, answering
// as the Value parsed from that text would without building it: a command
// argument of any size is read through it in memory of its depth.
class TextValue {
  public:
    // The whole text's one value.
    explicit TextValue(std::string_view text);

    Value::Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Value::Kind::null; }
    bool is_number() const {
        return kind_ == Value::Kind::signed_int || kind_ == Value::Kind::unsigned_int ||
               kind_ == Value::Kind::floating;
    }
    bool as_boolean() const { return text_[offset_] == 't'; }
    std::int64_t as_signed() const { return number_.i; }
    std::uint64_t as_unsigned() const { return number_.u; }
    double as_double() const { return number_.as_double(); }
    std::string as_string() const;
    // As Value::found names it.
    std::string found() const;

    // An array's elements, met in turn.
    class Items {
      public:
        class Iterator {
          public:
            TextValue operator*() const { return TextValue(text_, at_); }
            Iterator& operator++();
            bool operator==(std::default_sentinel_t) const { return at_ == npos; }

          private:
            friend class Items;
            Iterator(std::string_view text, std::size_t at) : text_(text), at_(at) {}
            std::string_view text_;
            std::size_t at_;
        };

        Iterator begin() const;
        std::default_sentinel_t end() const { return {}; }
        // Counted on first use.
        std::size_t size() const;
        // Quick when the index only grows from one call to the next.
        TextValue operator[](std::size_t index) const;

      private:
        friend class TextValue;
        Items(std::string_view text, std::size_t open) : text_(text), open_(open) {}
        std::string_view text_;
        std::size_t open_;
        mutable std::optional<std::size_t> size_;
        mutable std::optional<Iterator> cursor_;
        mutable std::size_t cursor_index_ = 0;
    };
    Items items() const { return Items(text_, offset_); }

    // The value of each key in an object, the last where a key repeats, as
    // Value::find gives them.
    template <std::size_t N>
    std::array<std::optional<TextValue>, N> find_all(
        const std::array<std::string_view, N>& keys) const {
        std::array<std::optional<TextValue>, N> found;
        each_member([&](std::string_view key, std::size_t at) {
            for (std::size_t i = 0; i < N; ++i)
                if (keys[i] == key) found[i] = TextValue(text_, at);
        });
        return found;
    }
    // An object's one key and its (last) value; nullopt when it has other
    // keys or none, as Value::only_member.
    std::optional<TextMember> only_member() const;

  private:
    static constexpr std::size_t npos = std::string_view::npos;
    TextValue(std::string_view text, std::size_t offset);
    // Calls `visit` with each member's key (unescaped) and where its value
    // starts, in the order written.
    void each_member(const std::function<void(std::string_view, std::size_t)>& visit) const;

    std::string_view text_;
    std::size_t offset_;
    Value::Kind kind_ = Value::Kind::null;
    Number number_;
};

struct TextMember {
    std::string key;
    TextValue value;
};

}  // namespace zorv::json
