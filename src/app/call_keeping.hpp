#pragma once
// What a caller that keeps large arguments and replies between calls (the
// window) tells a command about them, so that the command can keep their
// typed forms too and work from those: an argument that is the kept one with
// a few edits is edited, not read again, and a reply goes as the edits that
// make it of the one the caller holds. Commands that keep nothing ignore it.
#include <string>
#include <string_view>

namespace zorv::app {

struct CallKeeping {
    // The id the caller keeps this call's argument under.
    std::string argument;
    // When the argument came as edits: the id of the kept argument they were
    // made against, and the edits (json/text_edits.hpp), which the caller has
    // checked by applying them to its text. `edits` lives as long as the call.
    std::string edited;
    std::string_view edits;
    // The id of this command's reply the caller holds; empty when none.
    std::string held;
    // The id this call's reply is kept under if it is kept.
    std::string reply;
    // Set by the command: its reply is the edits that make it of `held`.
    bool answered_as_edits = false;
};

}  // namespace zorv::app
