#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorv::json {

enum class Layout {
    compact,   // no white space at all: replies and stored rows
    indented,  // a line per member or element, two spaces a level: documents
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

    void string(std::string_view text);
    void number(double value);
    void optional_number(const std::optional<double>& value);
    void boolean(bool value);
    void optional_boolean(const std::optional<bool>& value);
    void null();
    void integer(std::int64_t value);
    void unsigned_integer(std::uint64_t value);

    // Appends elements another compact Writer wrote (its array's text
    // without the brackets) to the open array of this compact Writer.
    void elements_from(std::string_view elements);

    Layout layout() const { return layout_; }

    // Room for this many bytes in all, so a large text grows without copies.
    void reserve(std::size_t bytes) { out_.reserve(bytes); }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    // Makes room for `most` more bytes and lets `fill` write them from the
    // end of the text; `fill` answers where it stopped.
    template <class Fill>
    void emit(std::size_t most, Fill&& fill);
    // The comma and line break due before a value, and the room they take.
    char* separate(char* at);
    std::size_t separator_room() const;
    char* new_line(char* at) const;
    void open(char bracket);
    void close(char bracket);

    std::string out_;
    Layout layout_;
    std::size_t depth_ = 0;    // containers open
    bool has_values_ = false;  // the innermost open container has a value
    bool after_key_ = false;
};

// Appends text as a JSON string: quotation mark and backslash escaped, the
// five short control escapes, other characters below U+0020 as \u00XX, and
// everything else (solidus, DEL, non-ASCII) unchanged.
void append_quoted(std::string& out, std::string_view text);

}  // namespace zorv::json
