#include "json/writer.hpp"

#include "json/number_form.hpp"
#include "json/string_scan.hpp"

namespace zorv::json {

void append_quoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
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
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
        }
        from = stop + 1;
    }
    out += '"';
}

void Writer::new_line() {
    out_ += '\n';
    out_.append(2 * empty_.size(), ' ');
}

void Writer::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (empty_.empty()) return;
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
    if (layout_ == Layout::indented) new_line();
}

void Writer::open(char bracket) {
    before_value();
    out_ += bracket;
    empty_.push_back(true);
}

void Writer::close(char bracket) {
    const bool was_empty = empty_.back();
    empty_.pop_back();
    if (layout_ == Layout::indented && !was_empty) new_line();
    out_ += bracket;
}

void Writer::begin_object() { open('{'); }
void Writer::end_object() { close('}'); }
void Writer::begin_array() { open('['); }
void Writer::end_array() { close(']'); }

void Writer::key(std::string_view name) {
    before_value();
    append_quoted(out_, name);
    out_ += layout_ == Layout::indented ? ": " : ":";
    after_key_ = true;
}

void Writer::string(std::string_view text) {
    before_value();
    append_quoted(out_, text);
}

void Writer::number(double value) {
    before_value();
    append_number(out_, value);
}

void Writer::optional_number(const std::optional<double>& value) {
    before_value();
    if (value)
        append_number(out_, *value);
    else
        out_ += "null";
}

void Writer::boolean(bool value) {
    before_value();
    out_ += value ? "true" : "false";
}

void Writer::optional_boolean(const std::optional<bool>& value) {
    if (value)
        boolean(*value);
    else
        null();
}

void Writer::null() {
    before_value();
    out_ += "null";
}

void Writer::integer(std::int64_t value) {
    before_value();
    append_signed(out_, value);
}

void Writer::unsigned_integer(std::uint64_t value) {
    before_value();
    append_unsigned(out_, value);
}

}  // namespace zorv::json
