#pragma once
// What the page's channel keeps of its large calls and replies. The bridge
// keeps the same, under the same call ids, so the next argument or reply can
// travel as the edits that turn the kept one into it.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zorv::shell {

// A text shared by the calls that read it and whoever keeps it.
struct SharedText {
    std::shared_ptr<const std::string> owner;
    std::string_view text;  // within *owner
};

// A large argument the page sent, under the id of the call that carried it.
class KeptArgument {
  public:
    void keep(std::string call, SharedText text);
    bool holds(std::string_view call) const { return text_.owner && call == call_; }
    // The argument that `edits` make of the one kept for call `on`, from now
    // on kept as `call`'s. Nullopt, and the kept one stays, when nothing is
    // kept under `on` or the edits do not apply to it.
    [[nodiscard]] std::optional<SharedText> edit(std::string_view on, std::string call,
                                                 std::string_view edits);

  private:
    // The memory of the argument edited before the kept one, once no call
    // reads it any more: the next edit is written into it.
    std::string spare_memory();

    std::string call_;
    SharedText text_;
    std::shared_ptr<std::string> edited_;  // the kept argument, when edits made it
    std::shared_ptr<std::string> spare_;   // the one edits made before it
};

// The page's last large arguments of a few shapes, each in the slot the page
// names when it sends one whole.
class KeptArguments {
  public:
    static constexpr std::size_t slots = 4;  // as many as the bridge uses

    // False when `slot` is none of them.
    bool keep(std::size_t slot, std::string call, SharedText text);
    // The argument that `edits` make of the one kept for call `on`, in
    // whichever slot holds it (see KeptArgument::edit).
    [[nodiscard]] std::optional<SharedText> edit(std::string_view on, std::string call,
                                                 std::string_view edits);

  private:
    std::array<KeptArgument, slots> slots_;
};

// Whether a call's reply may be kept when it is a large value, and the id
// of the reply of its command the page holds (empty when none).
struct ReplyKeeping {
    bool may_keep = false;
    std::string held;
};

// The last large value each command answered, under the id of its call.
class KeptReplies {
  public:
    // The least this side needs to send for a reply, and the least the page
    // needs to be told.
    struct Sending {
        std::shared_ptr<const std::string> text;  // the reply, or the edits
        std::string base;                         // the kept reply the edits apply to
        bool keep = false;                        // the page keeps the result
    };

    // Keeps `reply`, the text of call `call` of command `cmd`, when it is
    // large and it `may_keep` (a value, not an error). It goes as edits when
    // the page holds the kept reply (`held` names the one it holds, if any)
    // and they are at most half its size.
    Sending send(const std::string& cmd, std::string call, std::string_view held, std::string reply,
                 bool may_keep);
    // A reply the command itself gave as the edits that make it of the one
    // the page holds, `held`; the page keeps the result. What was kept of
    // the command here is stale from now on.
    Sending send_edits(const std::string& cmd, std::string held, std::string edits);

    // The value of the reply kept under call `call`, whichever command gave
    // it; valid until the next reply is sent.
    [[nodiscard]] std::optional<std::string_view> value_of(std::string_view call) const;

  private:
    struct Kept {
        std::string call;
        std::shared_ptr<const std::string> text;
    };
    std::unordered_map<std::string, Kept> by_command_;
};

}  // namespace zorv::shell
