/*
 * Decides whether the installer runs for one user or for all by testing whether the program lies
 * under the user's local folder. There are two independent rules: one compares path texts without
 * touching the disk, the other resolves both paths through the file system first. When the second
 * cannot find or resolve a path, the answer is all users.
 */
#include "updater/install_scope.hpp"

#include <vector>

#include "platform/folders.hpp"
#include "platform/paths.hpp"

namespace zorv::updater {
namespace {

// The views point into `path`, which must outlive them. "C:\Users//a\" gives "C:", "Users" and
// "a".
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        // With no separator left, find_first_of gives npos; the clamp to the size makes the rest
        // the last part, and `start` then passes the size and ends the loop.
        const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

bool is_drive(std::string_view part) {
    return part.size() == 2 && part[1] == ':' &&
           ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

bool same_component(std::string_view a, std::string_view b) {
    // Setting bit 0x20 lowers an ASCII letter, which is_drive has just ensured both are.
    if (is_drive(a) && is_drive(b)) return (a[0] | 0x20) == (b[0] | 0x20);
    return a == b;
}

}  // namespace

bool runs_per_user(std::string_view executable, std::string_view local_app_data) {
    const auto exe = components(executable);
    const auto folder = components(local_app_data);
    // Also keeps exe[i] in range in the loop below.
    if (folder.size() > exe.size()) return false;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (!same_component(exe[i], folder[i])) return false;
    return true;
}

InstallScope installation_scope(const std::filesystem::path& executable,
                                const std::filesystem::path& local_folder) {
    std::error_code error;
    const auto exe = std::filesystem::canonical(executable, error);
    if (error) return InstallScope::all_users;
    const auto local = std::filesystem::canonical(local_folder, error);
    if (error) return InstallScope::all_users;
    return platform::lies_within(exe, local) ? InstallScope::per_user : InstallScope::all_users;
}

InstallScope this_installation_scope() {
    const auto exe = platform::executable_path();
    const auto local = platform::local_app_data();
    if (!exe || !local) return InstallScope::all_users;
    return installation_scope(*exe, *local);
}

}  // namespace zorv::updater
