/*
 * Builds answers and turns them into HTTP/1.1 text. The helpers fill a Response with its status,
 * content type and body; response_head writes the status line and the fields, and serialize puts
 * the body behind them. A caller with a large body can take the head alone and send the body's
 * parts itself.
 */
#include "devhost/http_response.hpp"

#include "devhost/decimal.hpp"

namespace zorv::devhost {

namespace {

std::string_view reason_phrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 415:
            return "Unsupported Media Type";
        case 421:
            return "Misdirected Request";
        case 422:
            return "Unprocessable Content";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            // A status missing from the list still gives a well-formed status line, with its
            // number unchanged.
            return "Unknown";
    }
}

}  // namespace

Response text_response(int status, std::string text) {
    return Response{status, "text/plain; charset=utf-8", {}, std::move(text)};
}

Response json_response(int status, json::TextParts json) {
    return Response{status, "application/json", {}, std::move(json)};
}

Response no_content_response() {
    return text_response(204, {});
}

std::string response_head(const Response& response, bool with_length) {
    std::string head = "HTTP/1.1 ";
    head += decimal_text(static_cast<std::uint64_t>(response.status));
    head += ' ';
    head += reason_phrase(response.status);
    head += "\r\nContent-Type: ";
    head += response.content_type;
    // Without a length the peer takes the closing of the connection as the end of the body.
    if (with_length) {
        head += "\r\nContent-Length: ";
        head += decimal_text(response.body.size());
    }
    // The leading CR LF ends whichever field came before, Content-Type or Content-Length; from
    // here on, each field brings its own line end.
    head +=
        "\r\nConnection: close\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n";
    for (const auto& [name, value] : response.fields) {
        head += name;
        head += ": ";
        head += value;
        head += "\r\n";
    }
    // The empty line that ends the head; it is needed without extra fields too.
    head += "\r\n";
    return head;
}

std::string serialize(const Response& response) {
    std::string text = response_head(response);
    response.body.each([&text](std::string_view part) { text += part; });
    return text;
}

}  // namespace zorv::devhost
