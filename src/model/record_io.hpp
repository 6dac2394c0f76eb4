#pragma once
// One reader and one writer for every record, driven by the records' key
// tables (fields.hpp). Readers take either JSON text (stored rows,
// documents: positions in errors, repeated keys refused) or a parsed value,
// built or read where it lies (command arguments: no positions, members met
// in key order, a repeated key's last value kept).
#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <expected>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "json/array_elements.hpp"
#include "json/found.hpp"
#include "json/key_table.hpp"
#include "json/text_reader.hpp"
#include "json/text_value.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "model/elements.hpp"

namespace zorv::model::io {

using json::Field;
using json::field;

template <class R, class M>
consteval Field<R, M> required_field(std::string_view key, M R::*member) {
    Field<R, M> required = field(key, member);
    required.required = true;
    return required;
}

// Enumerations written by name: specialised with `names`, an array of the
// names in value order. Read from the name, or from an object whose one key
// is the name and whose value is null.
template <class E>
struct EnumNames;

template <class E>
concept IsNamedEnum = requires {
    EnumNames<E>::names;
};

template <>
struct EnumNames<BeamPartKind> {
    static constexpr std::array<std::string_view, 3> names{"Support", "Span", "Cantilever"};
};

// A tuple of fixed size, written as an array of its elements.
template <class T>
struct IsTupleType : std::false_type {};
template <class... Ts>
struct IsTupleType<std::tuple<Ts...>> : std::true_type {};

// Specialised in fields.hpp: `expected` ("struct X") and `fields`, a tuple of
// Field in key order.
template <class R>
struct Record;

template <class T>
concept IsRecord = requires {
    Record<T>::fields;
};

template <IsRecord R>
inline constexpr std::size_t field_count = std::tuple_size_v<decltype(Record<R>::fields)>;

inline constexpr std::string_view expected_text = "a string";
inline constexpr std::string_view expected_number = "f64";
inline constexpr std::string_view expected_flag = "a boolean";
inline constexpr std::string_view expected_list = "a sequence";
inline constexpr std::string_view expected_pair = "a tuple of size 2";
inline constexpr std::string_view expected_fewer = "fewer elements in array";
inline constexpr std::string_view expected_count = "u64";

// "struct X with N elements": a record given as an array that lacks a
// required element.
template <IsRecord R>
std::string expected_elements() {
    std::string text(Record<R>::expected);
    text += " with ";
    text += std::to_string(field_count<R>);
    text += " elements";
    return text;
}

// The index of the first required field among those not seen (a bit per
// field), or field_count when none is missing.
template <IsRecord R>
std::size_t first_missing(std::uint64_t seen) {
    std::size_t index = 0, missing = field_count<R>;
    std::apply(
        [&](const auto&... f) {
            ((missing == field_count<R> && f.required && !(seen & (std::uint64_t{1} << index))
                  ? (void)(missing = index)
                  : (void)0,
              ++index),
             ...);
        },
        Record<R>::fields);
    return missing;
}

std::string missing_field(std::string_view key);
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);

// ---- declarations (the kinds call one another) ----
void write(json::Writer& w, const std::string& value);
void write(json::Writer& w, double value);
void write(json::Writer& w, const std::optional<double>& value);
void write(json::Writer& w, bool value);
void write(json::Writer& w, const std::optional<bool>& value);
void write(json::Writer& w, std::uint64_t value);
void write(json::Writer& w, std::uint32_t value);
void write(json::Writer& w, const std::optional<std::string>& value);
void write(json::Writer& w, const std::optional<std::uint64_t>& value);
template <IsNamedEnum E>
void write(json::Writer& w, E value);
template <class... Ts>
void write(json::Writer& w, const std::tuple<Ts...>& tuple);
template <class T>
void write(json::Writer& w, const std::vector<T>& list);
template <class A, class B>
void write(json::Writer& w, const std::pair<A, B>& pair);
template <IsRecord R>
void write(json::Writer& w, const R& record);

bool read(json::TextReader& r, std::string& out);
bool read(json::TextReader& r, double& out);
bool read(json::TextReader& r, std::optional<double>& out);
bool read(json::TextReader& r, bool& out);
bool read(json::TextReader& r, std::optional<bool>& out);
bool read(json::TextReader& r, std::uint64_t& out);
bool read(json::TextReader& r, std::optional<std::uint64_t>& out);
template <IsNamedEnum E>
bool read(json::TextReader& r, E& out);
template <class... Ts>
bool read(json::TextReader& r, std::tuple<Ts...>& out);
template <class T>
bool read(json::TextReader& r, std::vector<T>& out);
template <class A, class B>
bool read(json::TextReader& r, std::pair<A, B>& out);
template <IsRecord R>
bool read(json::TextReader& r, R& out);

// A parsed JSON value, or one read where it lies.
template <class V>
concept ParsedValue = std::same_as<V, json::Value> || std::same_as<V, json::TextValue>;

template <ParsedValue V>
bool read(const V& v, std::string& out, std::string& error);
template <ParsedValue V>
bool read(const V& v, double& out, std::string& error);
template <ParsedValue V>
bool read(const V& v, std::optional<double>& out, std::string& error);
template <ParsedValue V>
bool read(const V& v, bool& out, std::string& error);
template <ParsedValue V>
bool read(const V& v, std::optional<bool>& out, std::string& error);
template <ParsedValue V>
bool read(const V& v, std::uint64_t& out, std::string& error);
template <ParsedValue V>
bool read(const V& v, std::optional<std::uint64_t>& out, std::string& error);
template <ParsedValue V, IsNamedEnum E>
bool read(const V& v, E& out, std::string& error);
template <ParsedValue V, class... Ts>
bool read(const V& v, std::tuple<Ts...>& out, std::string& error);
template <ParsedValue V, class T>
bool read(const V& v, std::vector<T>& out, std::string& error);
template <ParsedValue V, class A, class B>
bool read(const V& v, std::pair<A, B>& out, std::string& error);
template <ParsedValue V, IsRecord R>
bool read(const V& v, R& out, std::string& error);

// ---- key tables at run time ----
template <IsRecord R>
inline constexpr auto keys_of = std::apply(
    [](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.key...}; },
    Record<R>::fields);

// The index of a key, or field_count when the record has none such. Members
// mostly come in written order, so the search starts after the last match.
template <IsRecord R>
std::size_t find_key(std::string_view key, std::size_t from = 0) {
    const auto& keys = keys_of<R>;
    const auto is_key = [&](std::size_t i) {
        return keys[i].size() == key.size() && json::same_bytes(key.data(), keys[i]);
    };
    for (std::size_t i = from; i < keys.size(); ++i)
        if (is_key(i)) return i;
    for (std::size_t i = 0; i < from && i < keys.size(); ++i)
        if (is_key(i)) return i;
    return keys.size();
}

// Calls fn with field `index` of the key table.
template <IsRecord R, class Fn>
bool with_field(std::size_t index, Fn&& fn) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        bool result = false;
        (void)((index == I && (result = fn(std::get<I>(Record<R>::fields)), true)) || ...);
        return result;
    }
    (std::make_index_sequence<field_count<R>>{});
}

// Calls fn with the member of field `index`.
template <IsRecord R, class Fn>
bool with_member(R& record, std::size_t index, Fn&& fn) {
    return with_field<R>(index, [&](const auto& f) { return fn(record.*f.member); });
}

// ---- writers ----
template <IsNamedEnum E>
void write(json::Writer& w, E value) {
    w.string(EnumNames<E>::names[static_cast<std::size_t>(value)]);
}

template <class... Ts>
void write(json::Writer& w, const std::tuple<Ts...>& tuple) {
    w.begin_array();
    std::apply([&](const auto&... item) { (write(w, item), ...); }, tuple);
    w.end_array();
}

template <class T>
void write(json::Writer& w, const std::vector<T>& list) {
    w.begin_array();
    for (const auto& item : list)
        write(w, item);
    w.end_array();
}

template <class A, class B>
void write(json::Writer& w, const std::pair<A, B>& pair) {
    w.begin_array();
    write(w, pair.first);
    write(w, pair.second);
    w.end_array();
}

template <IsRecord R>
void write(json::Writer& w, const R& record) {
    w.begin_object();
    json::write_members(w, record, Record<R>::fields,
                        [](json::Writer& out, const auto& value) { write(out, value); });
    w.end_object();
}

// ---- text readers ----

// Moves to the next element of an array: true with `more` false at its end.
bool next_element(json::TextReader& r, bool& first, bool& more);
// Moves to the next member of an object, stopping at its key's quotation
// mark: true with `more` false at the object's end.
bool next_member(json::TextReader& r, bool& first, bool& more);
// Takes the colon after a member's key.
bool take_colon(json::TextReader& r);

// A variant name, or a one-key object of it: its index in `names`.
bool read_variant(json::TextReader& r, std::span<const std::string_view> names, std::size_t& index);
template <ParsedValue V>
bool read_variant(const V& v, std::span<const std::string_view> names, std::size_t& index,
                  std::string& error);

template <IsNamedEnum E>
bool read(json::TextReader& r, E& out) {
    std::size_t index = 0;
    if (!read_variant(r, EnumNames<E>::names, index)) return false;
    out = static_cast<E>(index);
    return true;
}

template <class... Ts>
bool read(json::TextReader& r, std::tuple<Ts...>& out) {
    static const std::string expected = "a tuple of size " + std::to_string(sizeof...(Ts));
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != '[') return r.fail_invalid_type(expected);
    if (!r.enter()) return false;
    bool first = true, more = false;
    std::size_t index = 0;
    const bool ok = std::apply(
        [&](auto&... item) {
            return ([&](auto& element) {
                if (!next_element(r, first, more)) return false;
                if (!more) {
                    r.settle_after_fault(']');
                    return r.fail_message(json::invalid_length(index, expected));
                }
                ++index;
                return read(r, element);
            }(item) &&
                    ...);
        },
        out);
    if (!ok || !r.end_array()) return false;
    r.leave();
    return true;
}

// A long list of records (a big project's beams) may be read in slices side
// by side, queued on the reader's batch, when its brackets are in order. Each
// record reads exactly as it would in turn, so the list is the same; a slice
// that meets a fault marks it on the batch, and the whole value is then read
// again in turn, which reports the fault as always. Answers whether it queued
// the list (then `out` has its length, and is filled when the batch runs).
inline constexpr std::size_t split_list_bytes = 16 * 1024;
inline constexpr std::size_t slice_bytes = 16 * 1024;

template <IsRecord R>
bool read_in_slices(json::TextReader& r, std::vector<R>& out) {
    auto* batch = r.parts_batch();
    if (batch == nullptr) return false;
    auto array = json::container_elements(r.text(), r.offset() - 1);
    if (!array || array->end - r.offset() < split_list_bytes) return false;
    const auto& elements = array->elements;
    out.resize(elements.size());
    for (std::size_t first = 0; first < elements.size();) {
        std::size_t end = first + 1;
        while (end < elements.size() && elements[end].end - elements[first].begin <= slice_bytes)
            ++end;
        batch->add([&out, batch, first, reader = r.part_at(0),
                    spans = std::vector(elements.begin() + static_cast<std::ptrdiff_t>(first),
                                        elements.begin() + static_cast<std::ptrdiff_t>(end))] {
            for (std::size_t i = 0; i < spans.size() && !batch->faulty(); ++i) {
                auto part = reader.part_at(spans[i].begin);
                if (!read(part, out[first + i]) || part.offset() != spans[i].end)
                    batch->mark_fault();
            }
        });
        first = end;
    }
    r.resume_at(array->end);
    return true;
}

// The list each thread keeps for reading lists of T in turn. Kept only
// while short, so what stays claimed between calls is small.
inline constexpr std::size_t longest_kept_list = 64;
template <class T>
std::vector<T>& kept_list() {
    thread_local std::vector<T> list;
    return list;
}

template <class T>
bool read(json::TextReader& r, std::vector<T>& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != '[') return r.fail_invalid_type(expected_list);
    if (!r.enter()) return false;
    out.clear();
    if constexpr (IsRecord<T>) {
        if (read_in_slices(r, out)) {
            r.leave();
            return true;
        }
    }
    // Elements read in turn move as the list grows: nothing inside them may
    // be left for later.
    auto* batch = r.parts_batch();
    r.read_parts_on(nullptr);
    // They gather in a list kept from call to call, so a short list is made
    // once at its size instead of growing step by step; a list of the same
    // kind inside one of these elements finds none kept and grows its own.
    std::vector<T> items = std::move(kept_list<T>());
    items.clear();
    bool first = true, more = false;
    while (true) {
        if (!next_element(r, first, more)) return false;
        if (!more) break;
        if (!read(r, items.emplace_back())) return false;
    }
    r.read_parts_on(batch);
    if (!r.end_array()) return false;
    r.leave();
    if (items.size() > longest_kept_list) {
        out = std::move(items);  // keeps the room it grew, as it would have anyway
        return true;
    }
    out.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    items.clear();
    kept_list<T>() = std::move(items);
    return true;
}

template <class A, class B>
bool read(json::TextReader& r, std::pair<A, B>& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != '[') return r.fail_invalid_type(expected_pair);
    if (!r.enter()) return false;
    bool first = true, more = false;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!next_element(r, first, more)) return false;
        if (!more) {
            r.settle_after_fault(']');
            return r.fail_message(json::invalid_length(i, expected_pair));
        }
        if (!(i == 0 ? read(r, out.first) : read(r, out.second))) return false;
    }
    if (!r.end_array()) return false;
    r.leave();
    return true;
}

// TextReader::take_plain_member for a key table's key, compared as a few
// words against constants made from its framed form `,"key":` when the
// program is compiled. The first member's `{` stands where the comma would,
// and is not compared.
template <IsRecord R, std::size_t I>
bool take_framed_member(json::TextReader& r) {
    static constexpr const json::FramedKey& framed = std::get<I>(Record<R>::fields).framed;
    constexpr std::size_t skip = I == 0 ? 1 : 0;
    constexpr std::size_t word_count = (framed.size + 7) / 8;
    // Per word: the bytes wanted, and which of them count.
    constexpr auto words = [] {
        std::array<std::pair<std::uint64_t, std::uint64_t>, word_count> out{};
        for (std::size_t word = 0; word < word_count; ++word) {
            std::array<unsigned char, 8> wanted{}, mask{};
            for (std::size_t b = 0; b < 8; ++b) {
                const std::size_t place = word * 8 + b;
                wanted[b] = static_cast<unsigned char>(framed.text[place]);
                mask[b] = place >= skip && place < framed.size ? 0xFF : 0;
            }
            out[word] = {std::bit_cast<std::uint64_t>(wanted), std::bit_cast<std::uint64_t>(mask)};
        }
        return out;
    }();
    const std::string_view text = r.text();
    const std::size_t at = r.offset() - skip;
    if (r.offset() < skip || text.size() - at < word_count * 8)
        return r.take_plain_member(framed.name(), I == 0);
    std::uint64_t differ = 0;
    for (std::size_t word = 0; word < word_count; ++word) {
        std::uint64_t found = 0;
        std::memcpy(&found, text.data() + at + word * 8, 8);
        differ |= (found ^ words[word].first) & words[word].second;
    }
    if (differ != 0) return false;
    r.resume_at(at + framed.size);
    return true;
}

// Compact text with the members in written order, the common case: each
// member is taken and read straight, while it is the one expected next.
// Answers how many were; `ok` is false when one of them failed to read.
template <IsRecord R>
std::size_t read_members_in_order(json::TextReader& r, R& out, bool& ok) {
    std::size_t taken = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((take_framed_member<R, I>(r) && (++taken, true) &&
                (ok = read(r, out.*(std::get<I>(Record<R>::fields).member)))) &&
               ...);
    }
    (std::make_index_sequence<field_count<R>>{});
    return taken;
}

template <IsRecord R>
bool read_members(json::TextReader& r, R& out) {
    bool read_cleanly = true;
    const std::size_t taken = read_members_in_order(r, out, read_cleanly);
    if (!read_cleanly) return false;
    static_assert(field_count<R> < 64, "a bit for each field");
    // The rest as it comes, from where the members in order stopped.
    std::uint64_t seen = (std::uint64_t{1} << taken) - 1;
    std::string scratch;
    std::string_view key;
    std::size_t hint = taken;
    for (bool first = taken == 0, more = true;;) {
        // Members mostly come in written order: try the expected key first,
        // and in compact text with its comma and colon in one go.
        std::size_t index = field_count<R>;
        bool colon_taken = false;
        if (hint < field_count<R> && r.take_plain_member(keys_of<R>[hint], first)) {
            index = hint;
            key = keys_of<R>[hint];
            first = false;
            colon_taken = true;
        } else {
            if (!next_member(r, first, more)) return false;
            if (!more) break;
            if (hint < field_count<R> && r.take_plain_string(keys_of<R>[hint])) {
                index = hint;
                key = keys_of<R>[hint];
            } else {
                if (!r.read_string_view(key, scratch)) return false;
                index = find_key<R>(key, hint);
            }
        }
        if (index < field_count<R>) {
            const std::uint64_t bit = std::uint64_t{1} << index;
            if (seen & bit) {
                // Placed after the key, as when the colon is still to come.
                if (colon_taken) r.resume_at(r.offset() - 1);
                r.settle_after_fault('}');
                return r.fail_message("duplicate field `" + std::string(key) + "`");
            }
            seen |= bit;
            hint = index + 1;
        }
        if (!colon_taken && !take_colon(r)) return false;
        const bool ok = index < field_count<R>
                            ? with_member(out, index, [&](auto& member) { return read(r, member); })
                            : r.skip_value();
        if (!ok) return false;
    }
    if (!r.end_object()) return false;
    if (const auto missing = first_missing<R>(seen); missing < field_count<R>)
        return r.fail_message(missing_field(keys_of<R>[missing]));
    return true;
}

template <IsRecord R>
bool read_positional(json::TextReader& r, R& out) {
    bool first = true, more = false;
    std::uint64_t seen = 0;
    for (std::size_t index = 0; index < field_count<R>; ++index) {
        if (!next_element(r, first, more)) return false;
        if (!more) break;
        if (!with_member(out, index, [&](auto& member) { return read(r, member); })) return false;
        seen |= std::uint64_t{1} << index;
    }
    if (const auto missing = first_missing<R>(seen); missing < field_count<R>) {
        r.settle_after_fault(']');
        return r.fail_message(json::invalid_length(missing, expected_elements<R>()));
    }
    return r.end_array();
}

template <IsRecord R>
bool read(json::TextReader& r, R& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != '{' && c != '[') return r.fail_invalid_type(Record<R>::expected);
    if (!r.enter()) return false;
    if (!(c == '{' ? read_members(r, out) : read_positional(r, out))) return false;
    r.leave();
    return true;
}

// ---- parsed-value readers ----
template <ParsedValue V, IsNamedEnum E>
bool read(const V& v, E& out, std::string& error) {
    std::size_t index = 0;
    if (!read_variant(v, EnumNames<E>::names, index, error)) return false;
    out = static_cast<E>(index);
    return true;
}

template <ParsedValue V, class... Ts>
bool read(const V& v, std::tuple<Ts...>& out, std::string& error) {
    const std::string expected = "a tuple of size " + std::to_string(sizeof...(Ts));
    if (v.kind() != json::Value::Kind::array) {
        error = json::invalid_type(v.found(), expected);
        return false;
    }
    const auto& items = v.items();
    std::size_t index = 0;
    const bool ok = std::apply(
        [&](auto&... element) {
            return ([&](auto& item) {
                if (index == items.size()) {
                    error = json::invalid_length(index, expected);
                    return false;
                }
                return read(items[index++], item, error);
            }(element) &&
                    ...);
        },
        out);
    if (!ok) return false;
    if (items.size() > sizeof...(Ts)) {
        error = json::invalid_length(items.size(), expected_fewer);
        return false;
    }
    return true;
}

template <ParsedValue V, class T>
bool read(const V& v, std::vector<T>& out, std::string& error) {
    if (v.kind() != json::Value::Kind::array) {
        error = json::invalid_type(v.found(), expected_list);
        return false;
    }
    // Not reserved from the count: a long list of values of the wrong kind
    // must not claim room for as many records.
    out.clear();
    for (const auto& item : v.items())
        if (!read(item, out.emplace_back(), error)) return false;
    return true;
}

template <ParsedValue V, class A, class B>
bool read(const V& v, std::pair<A, B>& out, std::string& error) {
    if (v.kind() != json::Value::Kind::array) {
        error = json::invalid_type(v.found(), expected_pair);
        return false;
    }
    const auto& items = v.items();
    if (items.size() < 2) {
        if (items.size() == 1 && !read(items[0], out.first, error)) return false;
        error = json::invalid_length(items.size(), expected_pair);
        return false;
    }
    if (!read(items[0], out.first, error) || !read(items[1], out.second, error)) return false;
    if (items.size() > 2) {
        error = json::invalid_length(items.size(), expected_fewer);
        return false;
    }
    return true;
}

// The fields' indices in the byte order of their keys, the order in which a
// parsed object's members are met.
template <IsRecord R>
inline constexpr auto key_order = [] {
    std::array<std::size_t, field_count<R>> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [](std::size_t a, std::size_t b) { return keys_of<R>[a] < keys_of<R>[b]; });
    return order;
}();

template <ParsedValue V, IsRecord R>
bool read(const V& v, R& out, std::string& error) {
    std::uint64_t seen = 0;
    if (v.kind() == json::Value::Kind::object) {
        const auto members = v.find_all(keys_of<R>);
        for (const std::size_t index : key_order<R>) {
            if (!members[index]) continue;
            if (!with_member(out, index,
                             [&](auto& member) { return read(*members[index], member, error); }))
                return false;
            seen |= std::uint64_t{1} << index;
        }
        if (const auto missing = first_missing<R>(seen); missing < field_count<R>) {
            error = missing_field(keys_of<R>[missing]);
            return false;
        }
        return true;
    }
    if (v.kind() == json::Value::Kind::array) {
        const auto& items = v.items();
        for (std::size_t index = 0; index < items.size() && index < field_count<R>; ++index) {
            if (!with_member(out, index,
                             [&](auto& member) { return read(items[index], member, error); }))
                return false;
            seen |= std::uint64_t{1} << index;
        }
        if (const auto missing = first_missing<R>(seen); missing < field_count<R>) {
            error = json::invalid_length(missing, expected_elements<R>());
            return false;
        }
        if (items.size() > field_count<R>) {
            error = json::invalid_length(items.size(), expected_fewer);
            return false;
        }
        return true;
    }
    error = json::invalid_type(v.found(), Record<R>::expected);
    return false;
}

// ---- whole values and command arguments ----

// A record (or any value) read from a parsed JSON value; the error is the
// reader's message.
template <class T, ParsedValue V>
[[nodiscard]] std::expected<T, std::string> read_value(const V& value) {
    T out{};
    std::string error;
    if (!read(value, out, error)) return std::unexpected(std::move(error));
    return out;
}

// "invalid args `<key>` for command `<command>`: <reason>"
std::string invalid_arg(std::string_view key, std::string_view command, std::string_view reason);

// The argument `key` of a command read as T, or the command's error text.
template <class T>
[[nodiscard]] std::expected<T, std::string> read_arg(const json::Value& args, std::string_view key,
                                                     std::string_view command) {
    const json::Value* value = args.find(key);
    if (value == nullptr) {
        std::string reason = "command ";
        reason += command;
        reason += " missing required key ";
        reason += key;
        return std::unexpected(invalid_arg(key, command, reason));
    }
    auto read = read_value<T>(*value);
    if (!read) return std::unexpected(invalid_arg(key, command, read.error()));
    return read;
}

}  // namespace zorv::model::io
