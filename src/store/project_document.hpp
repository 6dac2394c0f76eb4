#pragma once
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "model/project.hpp"

namespace zorv::store {

// The version written into every project document. Documents of this
// version and older are read; newer ones are refused.
inline constexpr std::uint32_t DOCUMENT_VERSION = 1;

// The tag that marks a project document, compared byte for byte.
inline constexpr std::string_view document_format = "zt-project";

// A project document (.zvproj) as read: the tag and version are checked by
// the caller, after reading, so that a wrong tag can be reported as written.
struct FileEnvelope {
    std::string format;
    std::uint32_t version = 0;
    model::Project project;
};

// The document text of a project: {format, version, project} indented by two
// spaces a level, line feeds only, no byte-order mark and no final line
// break; texts stay UTF-8 with only '"', '\' and control characters escaped.
std::string write_project_document(const model::Project& project);

// Reads a whole document: the envelope as an object (members in any order,
// other keys skipped, none repeated, none of the three missing) or as an
// array of exactly three, and the project by the stored-row reader. The
// envelope takes one level of the reader's nesting budget. The error ends in
// " at line L column C".
[[nodiscard]] std::expected<FileEnvelope, std::string> read_file_envelope(std::string_view bytes);

}  // namespace zorv::store
