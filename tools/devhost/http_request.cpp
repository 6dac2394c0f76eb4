/*
 * Reads one request from a socket and checks it strictly before a route sees it. read_request
 * gathers bytes up to the empty line, has parse_request_head turn them into a Request, asks
 * body_length how much follows, and then fills the body. A failing step hands back an HttpError,
 * and the first one ends the reading. Field names are stored in lower case, which the lookups by
 * name rely on.
 */
#include "devhost/http_request.hpp"

#include <sys/socket.h>
#include <cerrno>

#include "devhost/decimal.hpp"
#include "text/utf8.hpp"

namespace zorv::devhost {

namespace {

constexpr std::string_view crlf = "\r\n";
constexpr std::string_view end_of_head = "\r\n\r\n";

std::unexpected<HttpError> refuse(int status, std::string message) {
    return std::unexpected(HttpError{status, std::move(message)});
}

// The characters of a method or a field name (RFC 9110 "tchar").
bool is_token_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!is_token_char(c)) return false;
    return true;
}

bool is_visible_ascii(std::string_view text) {
    for (char c : text)
        if (c <= ' ' || c == '\x7f') return false;
    return true;
}

// Field values: anything but control characters; tabs are allowed.
bool is_field_value(std::string_view text) {
    for (char c : text) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not compare as negative and
        // get taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) return false;
    }
    return true;
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

[[nodiscard]] std::expected<void, HttpError> parse_request_line(std::string_view line,
                                                                Request& request) {
    const auto first_space = line.find(' ');
    const auto last_space = line.rfind(' ');
    // Both searches find the same blank when there is only one, so this asks for at least two. In
    // "GET /a?b=1 HTTP/1.1" they are at 3 and 10, which makes the target the 6 characters from 4.
    // Further blanks end up inside the target and fail its check.
    if (first_space == std::string_view::npos || first_space == last_space)
        return refuse(400, "malformed request line");
    const auto method = line.substr(0, first_space);
    const auto target = line.substr(first_space + 1, last_space - first_space - 1);
    const auto version = line.substr(last_space + 1);
    if (!is_token(method)) return refuse(400, "malformed method");
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return refuse(505, "HTTP/1.1 only");
    if (target.empty() || target.front() != '/' || !is_visible_ascii(target) ||
        target.find('#') != std::string_view::npos)
        return refuse(400, "malformed target");
    request.method = std::string(method);
    const auto question = target.find('?');
    // The target "/a?b=1" gives the path "/a" and the query "b=1"; without a '?' the npos length
    // takes the whole target as the path.
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos)
        request.query = std::string(target.substr(question + 1));
    return {};
}

[[nodiscard]] std::expected<void, HttpError> parse_field(std::string_view line, Request& request) {
    // front() needs a character: the caller has already refused an empty line.
    if (line.front() == ' ' || line.front() == '\t') return refuse(400, "folded header line");
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return refuse(400, "header line without a colon");
    const auto name = line.substr(0, colon);
    // Also refuses a blank before the colon, since it would be part of the name.
    if (!is_token(name)) return refuse(400, "malformed header name");
    const auto value = trim_blanks(line.substr(colon + 1));
    if (!is_field_value(value)) return refuse(400, "control character in a header");
    request.fields.emplace_back(text::ascii_lower(name), std::string(value));
    return {};
}

}  // namespace

std::optional<std::string_view> Request::header(std::string_view name) const {
    std::optional<std::string_view> found;
    for (const auto& [field, value] : fields) {
        if (field != name) continue;
        if (found) return std::nullopt;
        found = value;
    }
    return found;
}

std::size_t Request::field_count(std::string_view name) const {
    std::size_t count = 0;
    for (const auto& field : fields)
        if (field.first == name) ++count;
    return count;
}

std::expected<Request, HttpError> parse_request_head(std::string_view head,
                                                     const RequestLimits& limits) {
    if (head.size() > limits.head_bytes) return refuse(431, "request head too large");
    Request request;
    bool first_line = true;
    while (true) {
        const auto end = head.find(crlf);
        const auto line = head.substr(0, end);
        if (line.find_first_of("\r\n") != std::string_view::npos)
            return refuse(400, "bare line break");
        if (first_line) {
            if (auto parsed = parse_request_line(line, request); !parsed)
                return std::unexpected(parsed.error());
            first_line = false;
        } else {
            if (line.empty()) return refuse(400, "empty header line");
            // Tested before the field is added: with a limit of 100, the 101st is refused.
            if (request.fields.size() == limits.field_count)
                return refuse(431, "too many header fields");
            if (auto parsed = parse_field(line, request); !parsed)
                return std::unexpected(parsed.error());
        }
        if (end == std::string_view::npos) break;
        head.remove_prefix(end + crlf.size());
    }
    // Counted rather than looked up, so that a missing Host and a repeated one are both refused,
    // for HTTP/1.0 as well.
    if (request.field_count("host") != 1) return refuse(400, "one Host field is required");
    return request;
}

std::expected<std::size_t, HttpError> body_length(const Request& request,
                                                  const RequestLimits& limits) {
    // Comes first, so a request with both fields is refused rather than read by its
    // Content-Length.
    if (request.field_count("transfer-encoding") != 0)
        return refuse(501, "request bodies must come with a Content-Length");
    const auto count = request.field_count("content-length");
    if (count == 0) return 0;
    const auto value = request.header("content-length");
    if (!value) return refuse(400, "repeated Content-Length");
    const auto length = parse_decimal(*value);
    if (!length) return refuse(400, "malformed Content-Length");
    if (*length > limits.body_bytes) return refuse(413, "request body too large");
    return static_cast<std::size_t>(*length);
}

std::expected<Request, HttpError> read_request(int fd, const RequestLimits& limits) {
    std::string buffer;
    char chunk[16 * 1024];
    // Receives into `room` bytes of `at`; answers how many came.
    const auto receive_at = [&](char* at,
                                std::size_t room) -> std::expected<std::size_t, HttpError> {
        while (true) {
            const auto received = ::recv(fd, at, room, 0);
            if (received > 0) return static_cast<std::size_t>(received);
            if (received < 0 && errno == EINTR) continue;
            // A socket with a receive timeout reports its expiry this way; an orderly close (0) or
            // another error falls through to status 0.
            if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return refuse(408, "request timed out");
            return refuse(0, "connection closed");
        }
    };
    const auto receive = [&]() -> std::expected<void, HttpError> {
        auto got = receive_at(chunk, sizeof chunk);
        if (!got) return std::unexpected(got.error());
        buffer.append(chunk, *got);
        return {};
    };
    // Receives into the reserved room of `into`, without a chunk between.
    const auto receive_into_room = [&](std::string& into) -> std::expected<void, HttpError> {
        std::expected<std::size_t, HttpError> got = 0;
        const std::size_t size = into.size();
        // The whole capacity is offered, and the bytes already there stay in place. The lambda
        // answers the new size: on an error value_or(0) adds nothing, so the string keeps its old
        // length.
        into.resize_and_overwrite(into.capacity(), [&](char* data, std::size_t room) {
            got = receive_at(data + size, room - size);
            return size + got.value_or(0);
        });
        if (!got) return std::unexpected(got.error());
        return {};
    };

    std::size_t head_end = std::string::npos;
    while ((head_end = buffer.find(end_of_head)) == std::string::npos) {
        // A coarse stop while the end is missing: with the default limit it refuses beyond 16384 +
        // 4 bytes. parse_request_head tests the exact limit, as one chunk may bring the end and
        // more.
        if (buffer.size() > limits.head_bytes + end_of_head.size())
            return refuse(431, "request head too large");
        if (auto got = receive(); !got) return std::unexpected(got.error());
    }
    auto request = parse_request_head(std::string_view(buffer).substr(0, head_end), limits);
    if (!request) return request;
    const auto length = body_length(*request, limits);
    if (!length) return std::unexpected(length.error());

    // The body, often megabytes, is received straight into its own string;
    // only what came along with the head is copied.
    auto& body = request->body;
    body.reserve(*length);
    // append takes at most what the buffer holds: for a length of 10 with 4 bytes come along, it
    // copies 4 and the loop receives the other 6.
    body.append(buffer, head_end + end_of_head.size(), *length);
    // The reserve above keeps the capacity at or over the length, so there is room in each round;
    // recv into no room would answer 0 and look like a closed connection.
    while (body.size() < *length)
        if (auto got = receive_into_room(body); !got) return std::unexpected(got.error());
    // Cuts off bytes beyond the length, since the capacity offered to recv may be larger than what
    // was reserved.
    body.resize(*length);
    return request;
}

}  // namespace zorv::devhost
