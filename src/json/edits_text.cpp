/*
 * Builds the edits in one growing string, with the current path kept ready in its written form.
 * Callers enter and leave steps as they walk, and a put or splice copies that path in front of its
 * value. Once the limit is passed, every later edit is refused and take answers nullopt.
 */
#include "json/edits_text.hpp"

#include <charconv>

namespace zorv::json {
namespace {

void append_count(std::string& out, std::size_t count) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
}

}  // namespace

// The mark is the path's size before the step and its comma, so leave removes both.
std::size_t EditsText::enter_key(std::string_view quoted_key) {
    const std::size_t mark = path_.size();
    if (mark > 0) path_ += ',';
    path_ += quoted_key;
    return mark;
}

std::size_t EditsText::enter_index(std::size_t index) {
    const std::size_t mark = path_.size();
    if (mark > 0) path_ += ',';
    append_count(path_, index);
    return mark;
}

bool EditsText::begin_edit(std::size_t value_bytes) {
    // Leaves out brackets, commas and counts; within_limit catches those afterwards.
    if (given_up_ || out_.size() + path_.size() + value_bytes > most_) {
        given_up_ = true;
        return false;
    }
    // The text starts as "[", so more than one byte means an earlier edit needs a comma after it.
    if (out_.size() > 1) out_ += ',';
    out_ += "[[";
    out_ += path_;
    out_ += ']';
    return true;
}

bool EditsText::within_limit() {
    // The closing bracket is still to come.
    if (out_.size() >= most_) given_up_ = true;
    return !given_up_;
}

bool EditsText::put(std::string_view value) {
    if (!begin_edit(value.size())) return false;
    out_ += ',';
    out_ += value;
    out_ += ']';
    return within_limit();
}

bool EditsText::splice(std::size_t from, std::size_t cut, std::string_view items) {
    if (!begin_edit(items.size())) return false;
    out_ += ',';
    append_count(out_, from);
    out_ += ',';
    append_count(out_, cut);
    out_ += ",[";
    out_ += items;
    out_ += "]]";
    return within_limit();
}

std::optional<std::string> EditsText::take() {
    if (given_up_) return std::nullopt;
    out_ += ']';
    if (out_.size() > most_) return std::nullopt;
    return std::move(out_);
}

}  // namespace zorv::json
