#pragma once
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorv::devhost {

// One HTTP/1.x request as the routes see it.
struct Request {
    std::string method;
    std::string path;                                         // the target up to '?'
    std::string query;                                        // after '?', without it; not decoded
    std::vector<std::pair<std::string, std::string>> fields;  // names in lower case
    std::string body;

    // The value of a header field that is there exactly once; nullopt when
    // it is absent or repeated, so a doubled field never passes a check.
    // `name` in lower case.
    std::optional<std::string_view> header(std::string_view name) const;
    std::size_t field_count(std::string_view name) const;
};

// Why a request is refused, with the status to answer; status 0 means the
// connection closed or failed and there is no one to answer.
struct HttpError {
    int status = 400;
    std::string message;
};

struct RequestLimits {
    std::size_t head_bytes = 16 * 1024;
    std::size_t field_count = 100;
    std::size_t body_bytes = 64 * 1024 * 1024;  // a large project as JSON stays far below this
};

// Reads the request line and the header fields: `head` is the text before
// the empty line, without it. Strict: CR LF line ends, no folded lines, no
// blank before a field's colon, no control characters, origin-form targets.
[[nodiscard]] std::expected<Request, HttpError> parse_request_head(std::string_view head,
                                                                   const RequestLimits& limits);

// How many body bytes follow the head: the Content-Length (0 without one).
// A body sent in chunks is not supported.
[[nodiscard]] std::expected<std::size_t, HttpError> body_length(const Request& request,
                                                                const RequestLimits& limits);

// Reads one whole request from a connection.
[[nodiscard]] std::expected<Request, HttpError> read_request(int fd, const RequestLimits& limits);

}  // namespace zorv::devhost
