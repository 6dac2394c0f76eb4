/*
 * Moves projects between the store and document files. Export loads the project, builds the whole
 * text in memory and only then touches the disk. Import reads and parses the whole file, checks
 * tag and version, and adds a new row; a failure at any step before that leaves the database
 * unchanged.
 */
#include "json/number_form.hpp"
#include "platform/files.hpp"
#include "platform/replacing_file.hpp"
#include "store/project_document.hpp"
#include "store/store.hpp"

namespace zorv::store {

std::expected<void, StoreError> Store::export_project_file(std::int64_t id,
                                                           const std::filesystem::path& path) {
    // An unknown id or unreadable row returns here, before any file is created.
    auto project = load_project(id);
    if (!project) return std::unexpected(std::move(project.error()));
    const std::string document = write_project_document(*project);

    // Written beside the target and renamed onto it: a document already
    // there is either kept whole or replaced whole.
    auto file = platform::ReplacingFile::create_beside(path, "");
    if (!file) return std::unexpected(StoreError::io(std::move(file.error())));
    if (auto written = file->write(document); !written)
        return std::unexpected(StoreError::io(std::move(written.error())));
    if (auto moved = file->replace_target(); !moved)
        return std::unexpected(StoreError::io(std::move(moved.error())));
    return {};
}

std::expected<std::int64_t, StoreError> Store::import_project_file(
    const std::filesystem::path& path) {
    auto bytes = platform::read_file(path);
    if (!bytes) return std::unexpected(StoreError::io(std::move(bytes.error())));
    auto envelope = read_file_envelope(*bytes);
    if (!envelope)
        return std::unexpected(StoreError::not_project_file(std::move(envelope.error())));
    // The tag is checked before the version, as a version number means nothing under another tag.
    // The error carries the tag that was found.
    if (envelope->format != document_format)
        return std::unexpected(StoreError::not_project_file(std::move(envelope->format)));
    // An equal or lower version passes, 0 included; with DOCUMENT_VERSION at 1, a file marked 2 is
    // refused.
    if (envelope->version > DOCUMENT_VERSION) {
        std::string newer = "إصدار الملف ";
        json::append_unsigned(newer, envelope->version);
        return std::unexpected(StoreError::not_project_file(newer + " أحدث من البرنامج"));
    }
    // Stored as read: the document is the project, nothing is rebuilt.
    return create_project(envelope->project);
}

}  // namespace zorv::store
