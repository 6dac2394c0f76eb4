#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zorv::testing {

// A fresh folder that stands in for the user's home while it lives: HOME and
// the XDG folders point into it, and it is removed (with the old values put
// back) when the object goes.
class TempHome {
  public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return root_; }

  private:
    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

// A fresh empty folder removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace zorv::testing
