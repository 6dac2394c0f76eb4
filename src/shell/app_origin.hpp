#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zorv::shell {

// The page lives at zorv://app/ and nowhere else.
inline constexpr const char* app_scheme = "zorv";
inline constexpr const char* app_origin = "zorv://app";
inline constexpr const char* app_start_uri = "zorv://app/";
// Where the page posts its calls to the core (the bridge script names it too).
inline constexpr const char* app_call_uri = "zorv://app/__zorv__/invoke";

// Sent with every file of the page.
inline constexpr const char* content_security_policy =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' "
    "data:";

// Whether a (canonical) URI is one of the page's own addresses.
bool is_app_uri(std::string_view uri);

// The file a page address names: its path without query or fragment, "/"
// giving "/index.html". None for another origin or a path that climbs out.
std::optional<std::string> app_file_path(std::string_view uri);

}  // namespace zorv::shell
