#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "json/error.hpp"
#include "parallel/batch.hpp"

namespace zorv::json {

// A JSON number as written: a whole number that fits 64 bits keeps its
// integer kind, anything else is a double.
struct Number {
    enum class Kind { unsigned_int, signed_int, floating };
    Kind kind = Kind::unsigned_int;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0;

    double as_double() const;
};

// Opening brackets one reading may nest before "recursion limit exceeded".
inline constexpr int max_depth = 128;

// Whether `at` starts with `expected`: keys are short, and comparing them in
// place beats a call to memcmp.
inline bool same_bytes(const char* at, std::string_view expected) {
    std::size_t i = 0;
    for (; i + 8 <= expected.size(); i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, at + i, 8);
        std::memcpy(&b, expected.data() + i, 8);
        if (a != b) return false;
    }
    for (; i < expected.size(); ++i)
        if (at[i] != expected[i]) return false;
    return true;
}

// A cursor over JSON text for readers that parse straight into values.
// Every call that can fail returns false and keeps the first error; the
// error's place follows one rule: a fault found in the next unread byte is
// reported at that byte, a fault found in a token already taken at the end of
// that token.
class TextReader {
  public:
    explicit TextReader(std::string_view text) : text_(text) {}

    // Skips white space and returns the next byte without taking it.
    std::optional<char> peek_ws() {
        while (index_ < text_.size()) {
            const char c = text_[index_];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return c;
            ++index_;
        }
        return std::nullopt;
    }
    void eat() { ++index_; }
    // Bytes taken so far.
    std::size_t offset() const { return index_; }
    std::string_view text() const { return text_; }

    // Lets readers of long lists queue the reading of their parts on `batch`
    // (see model/record_io.hpp); whoever set it runs the batch. Null stops it.
    void read_parts_on(parallel::Batch* batch) { batch_ = batch; }
    parallel::Batch* parts_batch() const { return batch_; }
    // A reader of the same text from `offset`, a value inside the one being
    // read here and as deep, for reading a part of a large value. It reads
    // the ordinary way, queueing nothing.
    TextReader part_at(std::size_t offset) const {
        TextReader part(text_);
        part.index_ = offset;
        part.remaining_depth_ = remaining_depth_;
        return part;
    }
    // Goes on after values that parts read whole.
    void resume_at(std::size_t offset) { index_ = offset; }

    // Skips white space; fails with "EOF while parsing a value" at the end.
    bool peek_value(char& next);

    // The current byte opens a string, which is taken, unescaped and checked
    // to be UTF-8.
    bool read_string(std::string& out);
    // At an opening quotation mark: takes the string when it is exactly
    // `expected` written plainly, and says whether it did.
    bool take_plain_string(std::string_view expected) {
        const std::size_t end = index_ + 1 + expected.size();
        if (end >= text_.size() || text_[end] != '"' ||
            !same_bytes(text_.data() + index_ + 1, expected))
            return false;
        index_ = end + 1;
        return true;
    }
    // In compact text, at the next member of an object: takes `,"key":`
    // (`"key":` for the first member) when that is exactly what follows, and
    // says whether it did. Anything else is left for the general reading.
    bool take_plain_member(std::string_view key, bool first) {
        const std::size_t quote = index_ + (first ? 0 : 1);
        const std::size_t colon = quote + key.size() + 2;
        if (colon >= text_.size() || (!first && text_[index_] != ',') || text_[quote] != '"' ||
            text_[colon - 1] != '"' || text_[colon] != ':' ||
            !same_bytes(text_.data() + quote + 1, key))
            return false;
        index_ = colon + 1;
        return true;
    }
    // The same without a copy where it can: `view` points into the text when
    // the string has no escapes, else into `scratch`, which holds it unescaped.
    bool read_string_view(std::string_view& view, std::string& scratch);
    // The current byte is '-' or a digit.
    bool read_number(Number& out);
    // The same for a reader that wants a double: what read_number and
    // Number::as_double give, mostly without the general route.
    bool read_double(double& out);
    // The first letter of null, true or false has been taken.
    bool read_ident(std::string_view rest) {
        if (text_.size() - index_ < rest.size()) return read_ident_in_steps(rest);
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (text_[index_ + i] != rest[i]) return read_ident_in_steps(rest);
        index_ += rest.size();
        return true;
    }
    // Skips one whole value of any depth without recursion.
    bool skip_value();
    // Finds the end of one value and takes it, checking no more than that
    // needs (strings and brackets); whoever reads the value checks the rest.
    bool skip_structure();

    // Counts an opening bracket at the current byte against the depth limit.
    bool enter();
    void leave() { ++remaining_depth_; }

    // After the items of an array or object: the closing bracket must follow.
    bool end_array();
    bool end_object();
    // After a fault inside a container, takes its closing bracket if it is
    // next, so the fault is placed as the other readers place it.
    void settle_after_fault(char closer);

    // After the top value: only white space may follow.
    bool finish();

    // Fails with "invalid type: <what is at the cursor>, expected <expected>";
    // a scalar is taken first so the text can name it.
    bool fail_invalid_type(std::string_view expected);

    bool fail_syntax_at_next(Syntax code);   // at the next unread byte
    bool fail_syntax_here(Syntax code);      // at the last byte taken
    bool fail_message(std::string message);  // placed where reading stops
    bool fail_message_here(std::string message);

    bool failed() const { return failed_; }
    // The error, placed at the current byte if it has no place yet.
    Error take_error();

  private:
    bool fail_at(std::string message, std::size_t offset);
    // Byte by byte, to fail where the text stops matching.
    bool read_ident_in_steps(std::string_view rest);
    bool read_hex4(std::uint16_t& value);
    // Takes a number whose value nobody needs; converts it only when it could
    // be out of range.
    bool skip_number();
    bool read_escape(std::string& out);

    std::string_view text_;
    std::size_t index_ = 0;
    int remaining_depth_ = max_depth;
    parallel::Batch* batch_ = nullptr;
    bool failed_ = false;
    bool placed_ = false;
    std::size_t error_offset_ = 0;
    std::string error_message_;
};

}  // namespace zorv::json
