/*
 * Keeps the last large texts exchanged with the page, so that later ones can travel as edits.
 * Arguments are found by the call id they were kept under and replaced by each edited version;
 * replies are kept per command and compared with the next one. Both sides must hold the same text
 * under the same id, since edits fit only the text they were made from.
 */
#include "shell/kept_texts.hpp"

#include <utility>

#include "app/dispatcher.hpp"
#include "json/text_diff.hpp"
#include "json/text_edits.hpp"

namespace zorv::shell {
namespace {

// Replies at least this long are kept; the bridge keeps arguments from about
// the same size.
constexpr std::size_t keep_from = 32768;

}  // namespace

void KeptArgument::keep(std::string call, SharedText text) {
    call_ = std::move(call);
    text_ = std::move(text);
}

std::optional<SharedText> KeptArgument::edit(std::string_view on, std::string call,
                                             std::string_view edits) {
    if (!holds(on)) return std::nullopt;
    auto edited = json::apply_text_edits(text_.text, edits, spare_memory());
    if (!edited) return std::nullopt;
    // The previously edited argument becomes the spare. Calls may still be reading it, so its
    // memory is not reused until they let go.
    spare_ = std::exchange(edited_, std::make_shared<std::string>(std::move(*edited)));
    keep(std::move(call), {edited_, *edited_});
    return text_;
}

std::string KeptArgument::spare_memory() {
    // A count of one means that only spare_ refers to the string; a higher one means a call still
    // reads it, and a new string is used.
    if (!spare_ || spare_.use_count() > 1) return {};
    return std::move(*std::exchange(spare_, nullptr));
}

bool KeptArguments::keep(std::size_t slot, std::string call, SharedText text) {
    if (slot >= slots_.size()) return false;
    slots_[slot].keep(std::move(call), std::move(text));
    return true;
}

std::optional<SharedText> KeptArguments::edit(std::string_view on, std::string call,
                                              std::string_view edits) {
    // `call` is moved only into the slot that holds `on`, and the search ends there even when the
    // edits fail.
    for (KeptArgument& kept : slots_)
        if (kept.holds(on)) return kept.edit(on, std::move(call), edits);
    return std::nullopt;
}

KeptReplies::Sending KeptReplies::send(const std::string& cmd, std::string call,
                                       std::string_view held, std::string reply, bool may_keep) {
    auto text = std::make_shared<const std::string>(std::move(reply));
    if (!may_keep || text->size() < keep_from) return {text, {}, false};
    Kept& kept = by_command_[cmd];
    Sending sending{text, {}, true};
    if (kept.text && held == kept.call) {
        // For a reply of 40000 bytes the edits may take 20000; without edits, `base` stays empty
        // and the whole text goes.
        if (auto edits = json::text_edits(*kept.text, *text, text->size() / 2)) {
            sending.text = std::make_shared<const std::string>(std::move(*edits));
            sending.base = kept.call;
        }
    }
    // Keeps the full reply even when edits were sent, as the next comparison needs it. This comes
    // last because the old text and id are read above.
    kept = {std::move(call), std::move(text)};
    return sending;
}

KeptReplies::Sending KeptReplies::send_edits(const std::string& cmd, std::string held,
                                             std::string edits) {
    // The full text is not known here, so the command's next large reply through send() goes
    // whole.
    by_command_.erase(cmd);
    return {std::make_shared<const std::string>(std::move(edits)), std::move(held), true};
}

std::optional<std::string_view> KeptReplies::value_of(std::string_view call) const {
    for (const auto& [cmd, kept] : by_command_)
        if (kept.call == call) return app::envelope_value(*kept.text);
    return std::nullopt;
}

}  // namespace zorv::shell
