/*
 * Makes a private copy of the chosen installer and hands out its path only after the copy itself
 * has been hashed and matched to the manifest. The source is opened first, then a fresh target is
 * created, filled and let go of, and last the finished file is read back by its path. Failures
 * come back as texts, and a copy known to be incomplete or different is unlinked.
 */
#include "updater/installer_copy.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files.hpp"
#include "signing/file_digest.hpp"

namespace zorv::updater {
namespace {

namespace fs = std::filesystem;

std::string system_text(int error) {
    return std::string(std::strerror(error));
}

std::unexpected<std::string> preparing_failed(std::string_view reason) {
    return std::unexpected("تعذّر تجهيز المثبّت: " + std::string(reason));
}

// Writes all of `source` to `target`; the system's error text on failure.
[[nodiscard]] std::expected<void, std::string> copy_bytes(int source, int target) {
    std::vector<char> buffer(65536);
    while (true) {
        const ssize_t got = read(source, buffer.data(), buffer.size());
        // Zero bytes is the end of the file, the only successful way out of the loop.
        if (got == 0) return {};
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(system_text(errno));
        }
        // A write may take less than it was given: if 4096 of 65536 bytes go out, the next call
        // starts at offset 4096 with 61440 left.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                write(target, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return std::unexpected(system_text(errno));
            }
            done += put;
        }
    }
}

// A fresh file only this user can read, write and run.
[[nodiscard]] std::expected<platform::FileDescriptor, std::string> create_copy(
    const fs::path& path) {
    // Unlinking removes only the name, so a program still running from the old copy keeps its
    // data. A name that was not there is no failure.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return std::unexpected(system_text(errno));
    platform::FileDescriptor file(
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU));
    if (file.get() < 0) return std::unexpected(system_text(errno));
    // The mask of new files could have taken the owner's right to run it.
    if (fchmod(file.get(), S_IRWXU) != 0) return std::unexpected(system_text(errno));
    return file;
}

}  // namespace

std::string installer_copy_name(std::string_view version, std::string_view suffix) {
    return "ZORV_update_" + std::string(version) + std::string(suffix);
}

std::expected<fs::path, std::string> prepare_installer_copy(const UpdateCandidate& candidate,
                                                            const fs::path& folder) {
    const fs::path path = folder / installer_copy_name(candidate.manifest.version);
    auto source = platform::open_regular_file(candidate.installer);
    if (!source) return preparing_failed(source.error());
    {
        // This block bounds the life of the writing descriptor, so it is gone before the path is
        // hashed and returned; Linux refuses to run a file that is open for writing.
        auto copy = create_copy(path);
        if (!copy) return preparing_failed(copy.error());
        // A write that the system takes but loses shows in the check below.
        const auto copied = copy_bytes(source->get(), copy->get());
        if (!copied) {
            // The error is already held as text, so unlink changing errno does not alter the
            // reported reason.
            unlink(path.c_str());
            return preparing_failed(copied.error());
        }
    }
    // The copy is hashed, not the source: the source may have changed since the scan, and the copy
    // is what will be run.
    auto digest = signing::sha256_file_hex(path);
    if (!digest) return std::unexpected(std::move(digest.error()));
    if (!installer_matches(*digest, candidate.manifest)) {
        unlink(path.c_str());
        return std::unexpected(std::string(installer_changed_text));
    }
    return path;
}

}  // namespace zorv::updater
