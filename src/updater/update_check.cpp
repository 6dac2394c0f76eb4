/*
 * Gathers one look at the update folder into two results: the record that is written out as JSON,
 * and the candidate an installation starts from. Both come from the same scan, so the manifest
 * reported as found belongs to the very candidate that is handed on.
 */
#include "updater/update_check.hpp"

#include "json/write_values.hpp"
#include "text/utf8.hpp"
#include "updater/update_key.hpp"
#include "updater/updates_dir.hpp"

namespace zorv::json {

template <>
struct Keys<updater::UpdateCheck> {
    static constexpr auto fields = std::tuple{field("current", &updater::UpdateCheck::current),
                                              field("dir", &updater::UpdateCheck::dir),
                                              field("found", &updater::UpdateCheck::found),
                                              field("rejected", &updater::UpdateCheck::rejected)};
};

}  // namespace zorv::json

namespace zorv::updater {

UpdateCheckOutcome build_update_check(std::string_view current_version) {
    UpdateCheckOutcome outcome;
    outcome.check.current = std::string(current_version);
    const auto folder = updates_dir();
    // Without a home folder there is no update folder to look in.
    if (!folder) return outcome;
    outcome.check.dir = text::with_replacement_characters(folder->native());
    auto scan = scan_update_folder(*folder, current_version, update_public_key());
    outcome.check.rejected = std::move(scan.rejected);
    // The manifest is taken before the candidate is moved out below; in the other order it would
    // be read from a moved-from object.
    if (scan.best) outcome.check.found = scan.best->manifest;
    outcome.candidate = std::move(scan.best);
    return outcome;
}

void write_update_check(json::Writer& w, const UpdateCheck& check) {
    json::write(w, check);
}

}  // namespace zorv::updater
