/*
 * Appends JSON to one string, compact or indented, placing commas and line breaks from three
 * pieces of state: the depth, whether the open container has a value yet, and whether a key was
 * just written. Most calls ask emit for the most room they could need, write through a raw pointer
 * and keep only what they used. Strings are first sorted into plain, needing escapes or
 * ill-formed, so that plain ones are copied in one go. Long lists may instead be set aside as
 * jobs, which write_deferred must run before text, take or take_parts puts the pieces together.
 */
#include "json/writer.hpp"

#include <charconv>
#include <cstring>

#include "json/number_form.hpp"
#include "json/string_scan.hpp"
#include "parallel/for_each_index.hpp"
#include "text/utf8.hpp"

namespace zorv::json {
namespace {

using namespace std::string_view_literals;

// Returns the end of what it wrote, so calls can be chained. It checks no bounds; the caller has
// made the room.
char* copy(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

enum class TextForm { plain, needs_escape, ill_formed };

// Ill-formed UTF-8 (a damaged or foreign database, a name from the disk) is
// never written: the reader of a reply would refuse all of it.
TextForm text_form(std::string_view text) {
    unsigned seen = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (plain_run_end(bytes, 0, text.size(), seen) == text.size()) {
        // Without the 0x80 bit the text is all ASCII and so well-formed, and the UTF-8 check is
        // spared.
        return (seen & 0x80) != 0 && !text::is_valid_utf8(text) ? TextForm::ill_formed
                                                                : TextForm::plain;
    }
    // The scan stopped early and says nothing about the rest, so the whole text is checked.
    return text::is_valid_utf8(text) ? TextForm::needs_escape : TextForm::ill_formed;
}

char* quote(char* at, std::string_view text) {
    *at++ = '"';
    at = copy(at, text);
    *at++ = '"';
    return at;
}

// The quoted text with its escapes, for texts that need some.
void append_escaped(std::string& out, std::string_view text) {
    // Expects well-formed text, as its callers have made sure. Plain runs are copied whole and the
    // byte that ends each is escaped: for a"b it copies a, writes \" and goes on from index 2 to
    // copy b.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    out += '"';
    std::size_t from = 0;
    while (true) {
        unsigned seen = 0;
        const std::size_t stop = plain_run_end(bytes, from, text.size(), seen);
        out.append(text, from, stop - from);
        if (stop == text.size()) break;
        const unsigned char c = bytes[stop];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                append_unicode_escape(out, c);
        }
        from = stop + 1;
    }
    out += '"';
}

}  // namespace

void append_unicode_escape(std::string& out, std::uint32_t unit) {
    static constexpr char hex[] = "0123456789abcdef";
    const char escape[] = {
        '\\', 'u', hex[unit >> 12], hex[(unit >> 8) & 15], hex[(unit >> 4) & 15], hex[unit & 15]};
    out.append(escape, sizeof escape);
}

void append_quoted(std::string& out, std::string_view text) {
    const TextForm form = text_form(text);
    if (form == TextForm::ill_formed) {
        // The repaired text goes through again because it may still need escapes.
        return append_quoted(out, text::with_replacement_characters(text));
    }
    if (form == TextForm::needs_escape) return append_escaped(out, text);
    const std::size_t size = out.size();
    out.resize_and_overwrite(size + text.size() + 2, [&](char* data, std::size_t) {
        return static_cast<std::size_t>(quote(data + size, text) - data);
    });
}

// `most` must be a true upper bound, since fill writes unchecked. The string may have moved while
// growing, so fill must write through the pointer it is given; the end it returns sets the new
// size.
template <class Fill>
void Writer::emit(std::size_t most, Fill&& fill) {
    const std::size_t size = out_.size();
    out_.resize_and_overwrite(size + most, [&](char* data, std::size_t) {
        return static_cast<std::size_t>(fill(data + size) - data);
    });
}

std::size_t Writer::separator_room() const {
    // Indented, a separator is at most a comma, a line break and two spaces a level, so 8
    // characters at depth 3; compact, it is a comma.
    return layout_ == Layout::indented ? 2 + 2 * depth_ : 1;
}

char* Writer::new_line(char* at) const {
    *at++ = '\n';
    std::memset(at, ' ', 2 * depth_);
    return at + 2 * depth_;
}

// A value after its key needs no separator, and using up the flag here lets the next key get its
// comma. Root values get none either and simply follow one another.
char* Writer::separate(char* at) {
    if (after_key_) {
        after_key_ = false;
        return at;
    }
    if (depth_ == 0) return at;
    if (has_values_) *at++ = ',';
    return layout_ == Layout::indented ? new_line(at) : at;
}

void Writer::open(char bracket) {
    emit(separator_room() + 1, [&](char* at) {
        at = separate(at);
        *at++ = bracket;
        return at;
    });
    // Raised only after the bracket is written, because the bracket is itself a value of the outer
    // container.
    ++depth_;
    has_values_ = false;
}

void Writer::close(char bracket) {
    // Lowered first, so that the closing bracket lines up with the line that opened the container.
    // An empty container gets no line break and stays [] or {}.
    --depth_;
    const bool line = layout_ == Layout::indented && has_values_;
    emit(separator_room() + 1, [&](char* at) {
        if (line) at = new_line(at);
        *at++ = bracket;
        return at;
    });
    // The outer container's flag was not saved on opening, but it now surely has a value: this
    // one.
    has_values_ = true;
}

void Writer::begin_object() {
    open('{');
}
void Writer::end_object() {
    close('}');
}
void Writer::begin_array() {
    open('[');
}
void Writer::end_array() {
    close(']');
}

void Writer::key(std::string_view name) {
    const TextForm form = text_form(name);
    if (form == TextForm::ill_formed) return key(text::with_replacement_characters(name));
    if (form == TextForm::plain) return plain_key(name);
    emit(separator_room(), [&](char* at) { return separate(at); });
    append_escaped(out_, name);
    out_ += layout_ == Layout::indented ? ": "sv : ":"sv;
    after_key_ = true;
}

void Writer::plain_key(std::string_view name) {
    const std::string_view colon = layout_ == Layout::indented ? ": "sv : ":"sv;
    // The 4 covers two quotes and a colon with its space. The name is copied as it is, so it must
    // need no escapes.
    emit(separator_room() + name.size() + 4,
         [&](char* at) { return copy(quote(separate(at), name), colon); });
    after_key_ = true;
}

char* Writer::framed_key(char* at, const FramedKey& key) const {
    // A member after the first follows a value of its object.
    const std::size_t from = has_values_ ? 0 : 1;
    // Copies a fixed length whatever the key's size; the surplus is overwritten by the value or
    // cut off by emit. For a first member, `,"id":` of size 6 loses its comma and the end returned
    // is 5 further on.
    std::memcpy(at, key.text.data() + from, FramedKey::room - 1);
    return at + key.size - from;
}

void Writer::plain_key(const FramedKey& key) {
    if (layout_ == Layout::indented) return plain_key(key.name());
    emit(FramedKey::room, [&](char* at) { return framed_key(at, key); });
    after_key_ = true;
}

void Writer::number_member(const FramedKey& key, double value) {
    if (layout_ == Layout::indented) {
        plain_key(key.name());
        return number(value);
    }
    emit(FramedKey::room + max_number_chars,
         [&](char* at) { return write_number(framed_key(at, key), value); });
    has_values_ = true;
}

void Writer::string_member(const FramedKey& key, std::string_view text) {
    // The single write below has room for the text and two quotes only, so text needing escapes or
    // repair goes the longer way.
    if (layout_ == Layout::indented || text_form(text) != TextForm::plain) {
        plain_key(key);
        return string(text);
    }
    emit(FramedKey::room + text.size() + 2,
         [&](char* at) { return quote(framed_key(at, key), text); });
    has_values_ = true;
}

void Writer::string(std::string_view text) {
    const TextForm form = text_form(text);
    if (form == TextForm::ill_formed) return string(text::with_replacement_characters(text));
    if (form == TextForm::plain) {
        emit(separator_room() + text.size() + 2,
             [&](char* at) { return quote(separate(at), text); });
    } else {
        emit(separator_room(), [&](char* at) { return separate(at); });
        append_escaped(out_, text);
    }
    has_values_ = true;
}

void Writer::number(double value) {
    emit(separator_room() + max_number_chars,
         [&](char* at) { return write_number(separate(at), value); });
    has_values_ = true;
}

void Writer::numbers(std::span<const double> values) {
    if (layout_ == Layout::indented) {
        begin_array();
        for (const double value : values)
            number(value);
        return end_array();
    }
    // One request covers the whole list: two brackets, and for each number its longest form and a
    // comma. An empty list gives [].
    emit(separator_room() + 2 + values.size() * (1 + max_number_chars), [&](char* at) {
        at = separate(at);
        *at++ = '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != 0) *at++ = ',';
            at = write_number(at, values[i]);
        }
        *at++ = ']';
        return at;
    });
    has_values_ = true;
}

void Writer::optional_number(const std::optional<double>& value) {
    if (value)
        number(*value);
    else
        null();
}

void Writer::defer_long_lists() {
    // Parts are written by writers of their own that know nothing of the depth here, so their
    // indentation would not fit.
    defers_ = layout_ == Layout::compact && parallel::side_by_side_possible();
}

void Writer::defer_elements(std::function<void(Writer&)> write_elements) {
    // Notes where the part belongs and whether a comma goes before it. The job keeps a reference
    // to this entry, so entries must stay in place as more are added, and whatever write_elements
    // refers to must live until write_deferred has run.
    auto& part = deferred_.emplace_back(Deferred{out_.size(), has_values_, {}});
    deferred_jobs_.add([&part, write = std::move(write_elements)] {
        Writer writer;
        writer.begin_array();
        write(writer);
        writer.end_array();
        part.array = writer.take();
    });
    // Set although nothing is written yet, so that what follows gets its comma. Each part must
    // therefore write at least one element, or that comma would stand alone.
    has_values_ = true;
}

void Writer::write_deferred() {
    defers_ = false;
    deferred_jobs_.run();
}

TextParts Writer::take_parts() {
    if (deferred_.empty()) return TextParts(std::move(out_));
    TextParts text;
    // Taken before the text is moved away, for the last piece below.
    const std::size_t head_size = out_.size();
    const std::size_t head = text.hold(std::move(out_));
    std::size_t from = 0;
    for (auto& part : deferred_) {
        text.add(head, from, part.at - from);
        from = part.at;
        // The part's brackets go; its opening one becomes the comma it may need.
        std::size_t first = 1;
        // With `[]` as the head and parts `[1,2]` and `[3]` both at offset 1, the pieces are `[`,
        // `1,2`, `,3` and `]`, which join to [1,2,3].
        if (part.comma) {
            part.array.front() = ',';
            first = 0;
        }
        const std::size_t size = part.array.size() - 1 - first;
        text.add(text.hold(std::move(part.array)), first, size);
    }
    text.add(head, from, head_size - from);
    deferred_.clear();
    return text;
}

const std::string& Writer::text() {
    // The joined text becomes out_ and take_parts has emptied deferred_, so a second call joins
    // nothing.
    if (!deferred_.empty()) out_ = take_parts().join();
    return out_;
}

std::string Writer::take() {
    if (!deferred_.empty()) return take_parts().join();
    return std::move(out_);
}

void Writer::boolean(bool value) {
    emit(separator_room() + 5,
         [&](char* at) { return copy(separate(at), value ? "true"sv : "false"sv); });
    has_values_ = true;
}

void Writer::optional_boolean(const std::optional<bool>& value) {
    if (value)
        boolean(*value);
    else
        null();
}

void Writer::null() {
    emit(separator_room() + 4, [&](char* at) { return copy(separate(at), "null"sv); });
    has_values_ = true;
}

void Writer::integer(std::int64_t value) {
    // 20 characters hold the longest case, -9223372036854775808, so to_chars cannot run out of
    // room.
    emit(separator_room() + 20, [&](char* at) {
        at = separate(at);
        return std::to_chars(at, at + 20, value).ptr;
    });
    has_values_ = true;
}

void Writer::unsigned_integer(std::uint64_t value) {
    // The largest value, 18446744073709551615, has exactly 20 digits.
    emit(separator_room() + 20, [&](char* at) {
        at = separate(at);
        return std::to_chars(at, at + 20, value).ptr;
    });
    has_values_ = true;
}

}  // namespace zorv::json
