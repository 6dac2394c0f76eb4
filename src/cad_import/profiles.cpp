/*
 * Keeps a list of saved office profiles with one entry per office after a save: office_key
 * supplies the identity, put_saved_profile replaces by it, and read_saved_profiles_text rebuilds
 * the list from its stored text.
 */
#include "cad_import/profiles.hpp"

#include <algorithm>

#include "cad_import/records_json.hpp"
#include "model/project_json.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {

std::string_view office_key(const SavedProfile& saved) {
    return text::trim(saved.profile.office);
}

std::expected<std::vector<SavedProfile>, std::string> read_saved_profiles_text(
    std::string_view text) {
    std::vector<SavedProfile> list;
    auto read = model::read_whole_text(text, [&](json::TextReader& reader) {
        // Each run of the callback starts from an empty list, so entries of an earlier run cannot
        // remain.
        list.clear();
        return model::io::read(reader, list);
    });
    if (!read) return std::unexpected(std::move(read.error()));
    return list;
}

void put_saved_profile(std::vector<SavedProfile>& list, SavedProfile saved) {
    const std::string key(office_key(saved));
    // Erasing before appending moves a saved office to the end: offices A, B and a save of " A "
    // give B, " A ". Blank office texts share the empty key and replace one another.
    std::erase_if(list, [&](const SavedProfile& entry) { return office_key(entry) == key; });
    list.push_back(std::move(saved));
}

}  // namespace zorv::cad_import
