#pragma once
// Walking the members or elements of one JSON array or object in place, for
// code that edits or compares texts without reading their values: each item
// is found with the fast structure scan and handed over as a span of bytes.
#include <cstddef>
#include <optional>
#include <string_view>

#include "json/text_reader.hpp"

namespace zorv::json {

struct TextItem {
    std::string_view key;   // an object member's key as written between its quotes
    std::size_t begin = 0;  // the value's first byte
    std::size_t end = 0;    // just past the value's last byte
};

// The bytes of an item's value.
inline std::string_view item_bytes(std::string_view text, const TextItem& item) {
    return text.substr(item.begin, item.end - item.begin);
}

// Where the root value of `text` lies, the white space around it left out;
// nullopt when there is nothing but white space.
std::optional<TextItem> root_value(std::string_view text);

// A cursor over the items of the container whose bracket is at `open`. It
// checks the punctuation between items; the values themselves only as far as
// finding their ends needs. Never reads outside the text.
class TextItems {
  public:
    TextItems(std::string_view text, std::size_t open);

    // The next item; false at the closing bracket or at a fault.
    bool next(TextItem& item);
    bool failed() const { return failed_; }
    // Just past the closing bracket, once next has answered false without a
    // fault.
    std::size_t end() const { return end_; }

  private:
    bool fail() {
        failed_ = true;
        return false;
    }
    bool skip_space();
    bool take_key(std::string_view& key);

    std::string_view text_;
    TextReader values_;
    std::size_t at_;
    std::size_t end_ = 0;
    char closer_;
    bool first_ = true;
    bool failed_ = false;
};

}  // namespace zorv::json
