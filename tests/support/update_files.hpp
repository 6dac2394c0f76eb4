#pragma once
#include <sodium.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "signing/hex.hpp"
#include "support/test_signer.hpp"
#include "updater/manifest.hpp"

namespace zorv::testing {

// Writes update files and installers into an update folder, signed by a test
// key (by default the RFC 8032 test key the test programs trust).
class UpdateFolder {
  public:
    explicit UpdateFolder(std::filesystem::path folder,
                          signing::TestSigner signer = signing::TestSigner::rfc8032_test1())
        : folder_(std::move(folder)), signer_(std::move(signer)) {
        std::filesystem::create_directories(folder_);
    }

    const std::filesystem::path& path() const { return folder_; }
    const signing::TestSigner& signer() const { return signer_; }

    // An installer with these bytes, and a manifest that matches it.
    updater::UpdateManifest add_installer(std::string_view setup, std::string_view bytes,
                                          std::string_view version) const {
        write(setup, bytes);
        return manifest_of(setup, bytes, version);
    }

    static updater::UpdateManifest manifest_of(std::string_view setup, std::string_view bytes,
                                               std::string_view version) {
        std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
        crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                           bytes.size());
        return {"update",           std::string(version),     "2024-01-05",
                std::string(setup), signing::hex_lower(hash), bytes.size(),
                "إصلاحات"};
    }

    static std::string payload_of(const updater::UpdateManifest& manifest) {
        json::Writer writer;
        updater::write_manifest(writer, manifest);
        return writer.take();
    }

    // The signed update file `name` holding `manifest`.
    void add_update(std::string_view name, const updater::UpdateManifest& manifest) const {
        write(name, signer_.envelope(updater::update_format, payload_of(manifest)));
    }

    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }

  private:
    std::filesystem::path folder_;
    signing::TestSigner signer_;
};

}  // namespace zorv::testing
