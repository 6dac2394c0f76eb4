#pragma once
// The office profiles saved for the import screen: one list for the whole
// installation, kept as one stored JSON text, an office's entry replaced by
// its next save.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "cad_import/records.hpp"

namespace zorv::cad_import {

// What tells two saved entries' offices apart: the office text trimmed of
// White_Space at both ends, compared byte for byte.
std::string_view office_key(const SavedProfile& saved);

// The stored list's text read strictly (repeated keys and nesting deeper than
// 127 refused, nothing after the array); the error is the reader's message.
[[nodiscard]] std::expected<std::vector<SavedProfile>, std::string> read_saved_profiles_text(
    std::string_view text);

// Drops every entry of the saved office and appends `saved` as sent.
void put_saved_profile(std::vector<SavedProfile>& list, SavedProfile saved);

}  // namespace zorv::cad_import
