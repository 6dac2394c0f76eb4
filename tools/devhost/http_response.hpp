#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/text_parts.hpp"

namespace zorv::devhost {

// A whole answer. Every answer closes its connection, so it always carries
// its length and "Connection: close"; nothing is ever cached.
struct Response {
    int status = 200;
    std::string content_type = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> fields;
    json::TextParts body;  // a command's answer in the parts it was written in
};

Response text_response(int status, std::string text);
Response json_response(int status, json::TextParts json);
Response no_content_response();  // 204

// The status line and header fields; with `with_length` false (a stream
// that runs until the connection closes) there is no Content-Length.
std::string response_head(const Response& response, bool with_length = true);

// The head and the body, ready to send.
std::string serialize(const Response& response);

}  // namespace zorv::devhost
