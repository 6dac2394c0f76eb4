#pragma once
// A record's JSON keys declared once, in written order: a key table is a
// tuple of Field, one per member. The model's reader and writer are driven by
// such tables, and so are the writers of the result, bill, review and account
// records through `write` below.
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "json/writer.hpp"

namespace zorv::json {

template <class R, class M>
struct Field {
    std::string_view key;
    M R::*member;
    bool required = false;  // a reading without it fails; otherwise it keeps its default
    FramedKey framed{};     // the key as the writer copies it
};

// A key table's keys are plain (printable ASCII without quotation mark or
// backslash), checked when the table is compiled, so the writer copies them
// as they stand.
template <class R, class M>
consteval Field<R, M> field(std::string_view key, M R::*member) {
    for (const char c : key) {
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') throw "a key table's key must be plain";
    }
    if (key.size() + 4 > FramedKey::room) throw "a key table's key must fit its framed form";
    FramedKey framed;
    framed.text[0] = ',';
    framed.text[1] = '"';
    for (std::size_t i = 0; i < key.size(); ++i)
        framed.text[2 + i] = key[i];
    framed.text[2 + key.size()] = '"';
    framed.text[3 + key.size()] = ':';
    framed.size = key.size() + 4;
    return {key, member, false, framed};
}

// Specialised beside each record written from a key table: `fields`, a tuple
// of Field in key order.
template <class R>
struct Keys;

template <class T>
concept Keyed = requires {
    Keys<T>::fields;
};

// Writes each member of a key table as `"key":value`; `write_value(w, member)`
// writes one value other than a number or a text (those are written as
// Writer::number and Writer::string write them, together with their key).
template <class R, class Fields, class WriteValue>
void write_members(Writer& w, const R& record, const Fields& fields, WriteValue&& write_value) {
    const auto member = [&](const auto& f) {
        const auto& value = record.*(f.member);
        using Kind = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Kind, double>) {
            w.number_member(f.framed, value);
        } else if constexpr (std::is_same_v<Kind, std::string> ||
                             std::is_same_v<Kind, std::string_view>) {
            w.string_member(f.framed, value);
        } else {
            w.plain_key(f.framed);
            write_value(w, value);
        }
    };
    std::apply([&](const auto&... f) { (member(f), ...); }, fields);
}

}  // namespace zorv::json
