/*
 * Checks which addresses belong to the application's own page, which embedded file such an address
 * names, and the content type that file is sent with. The last test walks the embedded index.html
 * and looks up each asset it names, so a front end built or embedded incompletely fails here.
 */
#include "shell/app_origin.hpp"

#include <gtest/gtest.h>

#include "shell/page_files.hpp"

namespace zorv::shell {
namespace {

TEST(AppOrigin, OnlyThePagesOwnAddressesBelongToIt) {
    const struct {
        const char* uri;
        bool own;
    } cases[] = {
        {"zorv://app/", true},
        {"zorv://app/assets/index-1a2b.js", true},
        {"zorv://app/?x=1#top", true},
        {"zorv://app", false},  // WebKit always writes the path; nothing else is ours
        {"zorv://app.evil/", false},
        {"zorv://app@evil/", false},
        {"zorv://app:80/", false},
        {"zorv://other/", false},
        {"https://app/", false},
        {"about:blank", false},
        {"data:text/html,zorv://app/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_app_uri(c.uri), c.own) << c.uri;
}

// The query and the fragment do not count towards the file, and the bare root stands for
// /index.html. Dot segments, a doubled slash and a trailing slash give no file at all instead of
// being tidied into one.
TEST(AppOrigin, AnAddressNamesAFileOfThePageOrNone) {
    const struct {
        const char* uri;
        std::optional<std::string> file;
    } cases[] = {
        {"zorv://app/", "/index.html"},
        {"zorv://app/?reload=1", "/index.html"},
        {"zorv://app/index.html#x", "/index.html"},
        {"zorv://app/assets/style-DJn.css?v=2", "/assets/style-DJn.css"},
        {"zorv://app/assets/../secret", std::nullopt},
        {"zorv://app/./index.html", std::nullopt},
        {"zorv://app//etc/passwd", std::nullopt},
        {"zorv://app/assets/", std::nullopt},
        {"https://example.com/index.html", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app_file_path(c.uri), c.file) << c.uri;
}

TEST(PageFiles, ScriptsAndStylesGoOutWithTheirTypes) {
    // A module script served with any other type does not run.
    EXPECT_EQ(content_type_for("/assets/index-BXY5.js"), "text/javascript; charset=utf-8");
    EXPECT_EQ(content_type_for("/assets/style.css"), "text/css; charset=utf-8");
    EXPECT_EQ(content_type_for("/index.html"), "text/html; charset=utf-8");
    EXPECT_EQ(content_type_for("/assets/plex-arabic-400.woff2"), "font/woff2");
    EXPECT_EQ(content_type_for("/assets/plex-arabic-400.woff"), "font/woff");
    EXPECT_EQ(content_type_for("/assets/unknown.bin"), "application/octet-stream");
}

TEST(PageFiles, TheBuiltFrontEndIsInsideTheProgram) {
    const auto index = embedded_page_file("/index.html");
    ASSERT_TRUE(index);
    gsize size = 0;
    // The GBytes keeps ownership of the data, so html is valid only while index lives. The size is
    // passed along because the bytes need not end in a null.
    const auto* data = static_cast<const char*>(g_bytes_get_data(index->bytes.get(), &size));
    const std::string_view html(data, size);
    EXPECT_NE(html.find("<div id=\"root\">"), html.npos);
    // Every file the page names is there too.
    for (std::size_t at = html.find("/assets/"); at != html.npos;
         at = html.find("/assets/", at + 1)) {
        // The name runs up to the closing double quote, so this relies on the page quoting its
        // attributes that way.
        const auto name = html.substr(at, html.find('"', at) - at);
        EXPECT_TRUE(embedded_page_file(name)) << name;
    }
    EXPECT_FALSE(embedded_page_file("/missing.js"));
}

}  // namespace
}  // namespace zorv::shell
