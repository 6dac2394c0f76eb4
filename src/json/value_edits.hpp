#pragma once
// The edits (text_edits.hpp's form) between two values of one type, found
// from the values themselves rather than from their texts: applied to the
// text json::write gives for the first, they give the text it gives for the
// second, byte for byte. Unchanged parts cost a comparison and are never
// written.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "json/edits_text.hpp"
#include "json/write_values.hpp"

namespace zorv::json {

namespace detail {

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

template <class T>
inline constexpr bool is_vector = false;
template <class T>
inline constexpr bool is_vector<std::vector<T>> = true;

template <class T>
inline constexpr bool is_array = false;
template <class T, std::size_t N>
inline constexpr bool is_array<std::array<T, N>> = true;

template <class T>
inline constexpr bool is_text =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;

}  // namespace detail

// Whether two values are sure to be written alike. Numbers are compared by
// their bits: 0.0 and -0.0 are equal to `==` but written apart.
template <class T>
bool same_value(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    } else if constexpr (detail::is_text<T> || std::is_integral_v<T> || std::is_enum_v<T>) {
        return a == b;
    } else if constexpr (detail::is_optional<T>) {
        return a.has_value() == b.has_value() && (!a || same_value(*a, *b));
    } else if constexpr (detail::is_vector<T> || detail::is_array<T>) {
        return std::ranges::equal(a, b,
                                  [](const auto& x, const auto& y) { return same_value(x, y); });
    } else if constexpr (Keyed<T>) {
        return std::apply(
            [&](const auto&... f) { return (same_value(a.*(f.member), b.*(f.member)) && ...); },
            Keys<T>::fields);
    } else {
        // A kind with its own `write` and nothing known about its equality.
        Writer first;
        Writer second;
        write(first, a);
        write(second, b);
        return first.text() == second.text();
    }
}

// Edits gathered value by value under a path. Records with a key table are
// compared member by member and lists of one length element by element;
// lists of different lengths keep the elements they begin and end with alike
// and splice the middle; any other value that changed is put whole. Gives up
// past `most` bytes of edits, so the caller sends the value whole instead.
class ValueEdits {
  public:
    explicit ValueEdits(std::size_t most) : text_(most) {}

    // Steps down into the member `key` of an object the caller writes itself;
    // leave(mark), with what enter_key answered, steps back.
    [[nodiscard]] std::size_t enter_key(std::string_view key) {
        std::string quoted;
        append_quoted(quoted, key);
        return text_.enter_key(quoted);
    }
    void leave(std::size_t mark) { text_.leave(mark); }

    // The edits that turn `before`'s text into `after`'s at the current path.
    template <class T>
    void add(const T& before, const T& after) {
        if constexpr (Keyed<T>) {
            std::apply([&](const auto&... f) { (add_member(f, before, after) && ...); },
                       Keys<T>::fields);
        } else if constexpr (detail::is_vector<T>) {
            add_list(before, after);
        } else if (!same_value(before, after)) {
            put(after);
        }
    }

    // The edits, or nullopt once they grew past `most`.
    [[nodiscard]] std::optional<std::string> take() { return text_.take(); }

  private:
    template <class F, class R>
    bool add_member(const F& field, const R& before, const R& after) {
        // The framed key is `,"key":`.
        const std::size_t mark =
            text_.enter_key({field.framed.text.data() + 1, field.framed.size - 2});
        add(before.*(field.member), after.*(field.member));
        text_.leave(mark);
        return !text_.given_up();
    }

    template <class T>
    void add_list(const std::vector<T>& before, const std::vector<T>& after) {
        if (before.size() == after.size()) {
            for (std::size_t i = 0; i < before.size() && !text_.given_up(); ++i) {
                if (same_value(before[i], after[i])) continue;
                const std::size_t mark = text_.enter_index(i);
                add(before[i], after[i]);
                text_.leave(mark);
            }
            return;
        }
        const auto [lead, trail] = common_ends(
            before.size(), after.size(),
            [&](std::size_t b, std::size_t a) { return same_value(before[b], after[a]); });
        const std::size_t from = scratch_.text().size();
        scratch_.begin_array();
        for (std::size_t i = lead; i < after.size() - trail; ++i)
            write(scratch_, after[i]);
        scratch_.end_array();
        // The new elements without their brackets.
        const std::string_view items =
            std::string_view(scratch_.text()).substr(from + 1, scratch_.text().size() - from - 2);
        text_.splice(lead, before.size() - lead - trail, items);
    }

    template <class T>
    void put(const T& value) {
        const std::size_t from = scratch_.text().size();
        write(scratch_, value);
        text_.put(std::string_view(scratch_.text()).substr(from));
    }

    EditsText text_;
    // Where changed values are written before they are copied into the edits:
    // root values one after another, with nothing between them.
    Writer scratch_;
};

// The edits between two values at the root.
template <class T>
[[nodiscard]] std::optional<std::string> value_edits(const T& before, const T& after,
                                                     std::size_t most) {
    ValueEdits edits(most);
    edits.add(before, after);
    return edits.take();
}

}  // namespace zorv::json
