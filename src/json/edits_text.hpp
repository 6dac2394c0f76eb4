#pragma once
// Building an edits text (the form apply_text_edits takes, see
// text_edits.hpp) one edit at a time, for the code that finds edits: from two
// texts or from two typed values.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorv::json {

class EditsText {
  public:
    // Edits longer than `most` bytes are given up.
    explicit EditsText(std::size_t most) : most_(most) {}

    // Steps down into an object member (its key with its quotes, as written)
    // or an array element; leave(mark), with what enter answered, steps back.
    [[nodiscard]] std::size_t enter_key(std::string_view quoted_key);
    [[nodiscard]] std::size_t enter_index(std::size_t index);
    void leave(std::size_t mark) { path_.resize(mark); }

    // The value at the current path becomes `value` (as written). False once
    // the edits have grown past `most`.
    bool put(std::string_view value);
    // In the array at the current path, the `cut` elements from `from` give way
    // to `items` (the new elements as written, joined by commas). False as put.
    bool splice(std::size_t from, std::size_t cut, std::string_view items);

    bool given_up() const { return given_up_; }
    // The edits, or nullopt when they grew past `most`.
    std::optional<std::string> take();

  private:
    // Opens an edit at the current path, unless `value_bytes` more would
    // already pass `most`.
    bool begin_edit(std::size_t value_bytes);
    bool within_limit();

    std::size_t most_;
    std::string out_ = "[";
    std::string path_;  // the steps, joined by commas
    bool given_up_ = false;
};

// The counts of elements two arrays begin and end with alike, for one splice
// between them; `same(b, a)` tells whether element b of the first equals
// element a of the second. Leading elements are counted first, and no
// element is counted twice.
struct CommonEnds {
    std::size_t lead = 0;
    std::size_t trail = 0;
};

template <class Same>
CommonEnds common_ends(std::size_t before_size, std::size_t after_size, Same&& same) {
    const std::size_t shorter = before_size < after_size ? before_size : after_size;
    CommonEnds ends;
    while (ends.lead < shorter && same(ends.lead, ends.lead))
        ++ends.lead;
    while (ends.lead + ends.trail < shorter &&
           same(before_size - 1 - ends.trail, after_size - 1 - ends.trail))
        ++ends.trail;
    return ends;
}

}  // namespace zorv::json
