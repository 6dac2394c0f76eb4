/*
 * Checks which URL paths lead to a file of a served folder and what is answered for them. The
 * fixture builds a small site in a temporary folder, with a secret file beside it, a link inside
 * that leads to the secret, and a hidden file. Paths are tried through resolve_static_path alone
 * and as whole answers from StaticFiles, where a refused path becomes a 404.
 */
#include "devhost/static_files.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_home.hpp"

namespace zorv::devhost {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class StaticFilesTest : public ::testing::Test {
  protected:
    StaticFilesTest() {
        write_file(site() / "index.html", "<!doctype html>");
        write_file(site() / "assets" / "index-1.js", "export {}");
        write_file(folder_.path() / "secret.txt", "not for the page");
        fs::create_symlink(folder_.path() / "secret.txt", site() / "assets" / "linked.txt");
        write_file(site() / ".hidden", "x");
    }
    fs::path site() const { return folder_.path() / "dist"; }
    std::optional<fs::path> resolve(std::string_view url_path) const {
        // The folder is passed in canonical form, since the temporary folder may itself lie behind
        // a link.
        return resolve_static_path(fs::canonical(site()), url_path);
    }

    testing::TempDir folder_;
};

TEST_F(StaticFilesTest, ServesTheFilesOfTheFolder) {
    EXPECT_EQ(resolve("/"), fs::canonical(site() / "index.html"));
    EXPECT_EQ(resolve("/assets/index-1.js"), fs::canonical(site() / "assets" / "index-1.js"));

    const auto files = StaticFiles::open(site());
    ASSERT_TRUE(files);
    const auto page = files->get("/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.content_type, "text/html; charset=utf-8");
    EXPECT_EQ(page.body, "<!doctype html>");
}

TEST_F(StaticFilesTest, ServesNothingOutsideTheFolder) {
    // "/assets/../index.html" is refused although it would end inside the folder, and "index.html"
    // because it lacks the leading slash.
    for (std::string_view url :
         {"/../secret.txt", "/assets/../index.html", "/assets/%2e%2e/secret.txt",
          "/assets/linked.txt", "/.hidden", "/assets", "/assets/", "//index.html", "/missing.js",
          "index.html"})
        EXPECT_EQ(resolve(url), std::nullopt) << url;

    const auto files = StaticFiles::open(site());
    ASSERT_TRUE(files);
    auto refused = files->get("/../secret.txt");
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(std::move(refused.body).join().find("not for the page"), std::string::npos);
}

TEST_F(StaticFilesTest, AFolderWithoutTheBuiltPageIsRefused) {
    EXPECT_FALSE(StaticFiles::open(folder_.path() / "nowhere"));
    // An existing folder is not enough: assets has no index.html.
    EXPECT_FALSE(StaticFiles::open(site() / "assets"));
}

}  // namespace
}  // namespace zorv::devhost
