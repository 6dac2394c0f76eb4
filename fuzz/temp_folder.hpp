#pragma once
// A private temporary folder for a target's files, removed when it exits.
#include <stdlib.h>

#include <filesystem>

#include "check.hpp"

namespace zorv::fuzz {

inline const std::filesystem::path& temp_folder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/zorv-fuzz-XXXXXX";
        check(mkdtemp(pattern) != nullptr, "a private temporary folder");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(temp_folder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace zorv::fuzz
