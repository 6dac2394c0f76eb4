/*
 * Gives tests folders of their own under the system's temporary directory and removes them on
 * destruction. TempHome also points the process's environment at its folder and restores the old
 * values before removing it. The environment is shared by the whole process, so the lifetimes of
 * two such objects must nest.
 */
#include "support/temp_home.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace zorv::testing {
namespace {

std::filesystem::path make_temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorv-test-XXXXXX").string();
    // mkdtemp writes the unique name over the six X characters in place, so it needs the string's
    // own writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

constexpr const char* kVariables[] = {"HOME",           "XDG_DATA_HOME",     "XDG_CONFIG_HOME",
                                      "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"};

}  // namespace

TempHome::TempHome() : root_(make_temp_dir()) {
    for (const char* name : kVariables) {
        const char* old = std::getenv(name);
        // The marker keeps an unset variable apart from one set to an empty string, so the
        // destructor knows which to unset.
        saved_.emplace_back(name, old ? old : std::string("\x01unset"));
    }
    const auto set = [](const char* name, const std::filesystem::path& value) {
        std::filesystem::create_directories(value);
        setenv(name, value.c_str(), 1);
    };
    set("HOME", root_);
    set("XDG_DATA_HOME", root_ / ".local/share");
    set("XDG_CONFIG_HOME", root_ / ".config");
    set("XDG_CACHE_HOME", root_ / ".cache");
    set("XDG_DOCUMENTS_DIR", root_ / "Documents");
    set("XDG_RUNTIME_DIR", root_ / "run");
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

TempHome::~TempHome() {
    for (const auto& [name, value] : saved_) {
        if (value == "\x01unset")
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

TempDir::TempDir() : root_(make_temp_dir()) {}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace zorv::testing
