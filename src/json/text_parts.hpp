#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::json {

// A text kept as the parts it was written in. A large reply is written side
// by side in many parts; a caller that can send them as they lie (writev)
// never needs the joined copy, which for a big project is as large as all
// the parts together. One text in one part costs no more than the string.
class TextParts {
  public:
    TextParts() = default;
    // Not explicit: a command answers one string as often as not.
    TextParts(std::string whole);

    // Keeps `text` for parts that lie in it, and answers its number.
    std::size_t hold(std::string text);
    // Appends bytes [from, from + size) of the held text `held` as the next part.
    void add(std::size_t held, std::size_t from, std::size_t size);

    // Puts `before` ahead of the parts and `after` behind them.
    void frame(std::string_view before, std::string_view after);

    // The bytes of all parts together.
    std::size_t size() const;

    // Calls visit(std::string_view) on each part in order.
    template <class Visit>
    void each(Visit&& visit) const {
        for (const Part& part : parts_)
            visit(std::string_view(held_[part.held]).substr(part.from, part.size));
    }

    // Texts are equal by their bytes, however they are parted.
    bool operator==(std::string_view text) const;
    bool operator==(const std::string& text) const { return *this == std::string_view(text); }
    bool operator==(const char* text) const { return *this == std::string_view(text); }
    friend bool operator==(const TextParts& a, const TextParts& b);
    friend std::ostream& operator<<(std::ostream& out, const TextParts& text);

    // The whole text between `before` and `after`, in one string. A text
    // held whole in one part is moved out and framed where it lies, not
    // copied.
    [[nodiscard]] std::string join(std::string_view before = {}, std::string_view after = {}) &&;

  private:
    struct Part {
        std::size_t held = 0;
        std::size_t from = 0;
        std::size_t size = 0;
    };

    std::vector<std::string> held_;
    std::vector<Part> parts_;
};

}  // namespace zorv::json
