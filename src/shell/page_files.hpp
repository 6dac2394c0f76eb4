#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/gobject_ptr.hpp"

namespace zorv::shell {

// One file of the page as the zorv:// scheme serves it.
struct PageFile {
    GBytesPtr bytes;
    std::string content_type;
};

// Finds a page file by its path ("/index.html", "/assets/...").
using PageFiles = std::function<std::optional<PageFile>(std::string_view path)>;

// The front-end built into the program.
std::optional<PageFile> embedded_page_file(std::string_view path);

// The content type a page file is served with, by its extension.
std::string content_type_for(std::string_view path);

}  // namespace zorv::shell
