#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "json/text_parts.hpp"
#include "parallel/batch.hpp"

namespace zorv::json {

enum class Layout {
    compact,   // no white space at all: replies and stored rows
    indented,  // a line per member or element, two spaces a level: documents
};

// A plain key framed as compact text writes it after a value: `,"key":`,
// padded in a fixed buffer so that the writer copies it in one move.
struct FramedKey {
    static constexpr std::size_t room = 32;
    std::array<char, room> text{};
    std::size_t size = 0;  // of the framed text, comma included

    constexpr std::string_view name() const { return {text.data() + 2, size - 4}; }
};

// Appends JSON tokens to one growing text. Commas, line breaks and
// indentation follow from the calls; a member's value follows its key().
class Writer {
  public:
    explicit Writer(Layout layout = Layout::compact) : layout_(layout) {}

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    void key(std::string_view name);
    // A key known to need no escape (a key table's, checked when compiled):
    // copied as it stands.
    void plain_key(std::string_view name);
    // The same for a key framed beforehand (a key table's).
    void plain_key(const FramedKey& key);
    // Such a key with a number for its value, both in one move: a result
    // record is mostly these.
    void number_member(const FramedKey& key, double value);
    // The same for a text value.
    void string_member(const FramedKey& key, std::string_view text);

    void string(std::string_view text);
    void number(double value);
    void optional_number(const std::optional<double>& value);
    // An array of these numbers, in one move when compact: for short lists
    // whose longest text is small.
    void numbers(std::span<const double> values);
    void boolean(bool value);
    void optional_boolean(const std::optional<bool>& value);
    void null();
    void integer(std::int64_t value);
    void unsigned_integer(std::uint64_t value);

    // From here on, long lists may be written side by side (compact writers
    // only): defer_elements queues a part of the open array (one element or
    // more), and write_deferred, which must come before text(), take() or
    // take_parts(), writes all queued parts at once and ends the deferring.
    // The parts stay apart until text() or take() joins them; take_parts()
    // hands them over as they lie. On a single core nothing is deferred.
    void defer_long_lists();
    bool defers_long_lists() const { return defers_; }
    void defer_elements(std::function<void(Writer&)> write_elements);
    void write_deferred();

    // Room for this many bytes in all, so a large text grows without copies.
    void reserve(std::size_t bytes) { out_.reserve(bytes); }

    // The whole text (deferred parts are joined into it first).
    const std::string& text();
    std::string take();
    // The whole text as the parts it was written in.
    TextParts take_parts();

  private:
    // Makes room for `most` more bytes and lets `fill` write them from the
    // end of the text; `fill` answers where it stopped.
    template <class Fill>
    void emit(std::size_t most, Fill&& fill);
    // The comma and line break due before a value, and the room they take.
    char* separate(char* at);
    std::size_t separator_room() const;
    char* new_line(char* at) const;
    // A framed key in compact text, with its comma when a value came before
    // it in the object; needs FramedKey::room bytes.
    char* framed_key(char* at, const FramedKey& key) const;
    void open(char bracket);
    void close(char bracket);

    // Elements written later, and where they go.
    struct Deferred {
        std::size_t at = 0;  // offset in out_
        bool comma = false;  // elements came before them
        std::string array;   // the elements with their own brackets
    };

    std::string out_;
    Layout layout_;
    std::size_t depth_ = 0;    // containers open
    bool has_values_ = false;  // the innermost open container has a value
    bool after_key_ = false;
    bool defers_ = false;
    parallel::Batch deferred_jobs_;
    std::deque<Deferred> deferred_;  // stays in place while jobs fill it
};

// Appends text as a JSON string: quotation mark and backslash escaped, the
// five short control escapes, other characters below U+0020 as \u00XX, and
// everything else (solidus, DEL, non-ASCII) unchanged; ill-formed UTF-8 is
// written as U+FFFD.
void append_quoted(std::string& out, std::string_view text);

// Appends one UTF-16 code unit as \uXXXX, hex digits in lower case.
void append_unicode_escape(std::string& out, std::uint32_t unit);

}  // namespace zorv::json
