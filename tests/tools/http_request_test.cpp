/*
 * Checks how an HTTP request is read at three depths: a head held as text, the body length its
 * fields announce, and a whole request arriving over a socket. Head tests hand text without the
 * closing blank line to parse_request_head; body length tests go through it first, so an error may
 * come from either step. Connection tests send bytes from a second thread through a socket pair
 * while read_request runs on the test's own. All of them share one default set of limits, and the
 * oversized inputs are computed from it, so they follow when a limit changes.
 */
#include "devhost/http_request.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "devhost/decimal.hpp"

namespace zorv::devhost {
namespace {

const RequestLimits limits;

// The status a head is refused with, or 0 when it is accepted, so a test that expects 400 also
// fails on a head that gets through.
int refusal_status(std::string_view head) {
    const auto request = parse_request_head(head, limits);
    return request ? 0 : request.error().status;
}

TEST(ParseRequestHead, ReadsMethodTargetAndFields) {
    const auto request = parse_request_head(
        "POST /zorv/invoke?x=1 HTTP/1.1\r\nHost: 127.0.0.1:5181\r\nX-Zorv-Token:  abc \t\r\n"
        "Content-Type: application/json",
        limits);
    ASSERT_TRUE(request) << request.error().message;
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, "/zorv/invoke");
    EXPECT_EQ(request->query, "x=1");
    // Sent in mixed case with blanks and a tab around the value: the lookup ignores letter case
    // and only "abc" remains.
    EXPECT_EQ(request->header("x-zorv-token"), "abc");
    EXPECT_EQ(request->header("content-type"), "application/json");
    EXPECT_EQ(request->header("origin"), std::nullopt);
}

TEST(ParseRequestHead, ARepeatedFieldPassesNoCheck) {
    const auto request = parse_request_head(
        "GET / HTTP/1.1\r\nHost: a\r\nX-Zorv-Token: good\r\nx-zorv-token: other", limits);
    ASSERT_TRUE(request);
    // Names that differ only in letter case count as a repeat. Neither "good" nor "other" is
    // chosen, so a caller comparing the value gets no match, while field_count still tells a
    // repeat from an absent field.
    EXPECT_EQ(request->header("x-zorv-token"), std::nullopt);
    EXPECT_EQ(request->field_count("x-zorv-token"), 2u);
}

TEST(ParseRequestHead, RefusesMalformedHeads) {
    EXPECT_EQ(refusal_status("GET / HTTP/1.1\r\nHost: a\r\n folded"), 400);
    EXPECT_EQ(refusal_status("GET / HTTP/1.1\r\nHost: a\nX: y"), 400);  // bare line feed
    EXPECT_EQ(refusal_status("GET / HTTP/1.1\r\nHost : a"), 400);       // blank before the colon
    EXPECT_EQ(refusal_status("GET / HTTP/1.1\r\nHost: a\r\nX: a\x01z"), 400);
    EXPECT_EQ(refusal_status("GET / HTTP/1.1\r\nHost: a\r\nno colon"), 400);
    EXPECT_EQ(refusal_status("GET  / HTTP/1.1\r\nHost: a"), 400);
    EXPECT_EQ(refusal_status("GET http://evil/ HTTP/1.1\r\nHost: a"), 400);  // absolute form
    EXPECT_EQ(refusal_status("GET /a#b HTTP/1.1\r\nHost: a"), 400);
    // An unsupported version has a status of its own, unlike the malformed heads above.
    EXPECT_EQ(refusal_status("GET / HTTP/2\r\nHost: a"), 505);
}

TEST(ParseRequestHead, NeedsExactlyOneHost) {
    EXPECT_EQ(refusal_status("GET / HTTP/1.1"), 400);
    EXPECT_EQ(refusal_status("GET / HTTP/1.1\r\nHost: a\r\nHost: b"), 400);
}

TEST(ParseRequestHead, KeepsToItsLimits) {
    std::string many = "GET / HTTP/1.1\r\nHost: a";
    // Host is already one field, so adding field_count more makes exactly one too many.
    for (std::size_t i = 0; i < limits.field_count; ++i)
        many += "\r\nX: y";
    EXPECT_EQ(refusal_status(many), 431);

    // The value alone fills head_bytes, so the text before it puts the head over the limit.
    const std::string long_field =
        "GET / HTTP/1.1\r\nHost: a\r\nX: " + std::string(limits.head_bytes, 'y');
    EXPECT_EQ(refusal_status(long_field), 431);
}

// Parses a POST head with `fields` appended and measures its body. An entry must bring its own
// leading line break, since the Host line is left without one.
std::expected<std::size_t, HttpError> length_of(std::string_view fields) {
    const std::string head = "POST / HTTP/1.1\r\nHost: a" + std::string(fields);
    const auto request = parse_request_head(head, limits);
    if (!request) return std::unexpected(request.error());
    return body_length(*request, limits);
}

TEST(BodyLength, ComesFromOneWellFormedContentLength) {
    EXPECT_EQ(length_of(""), 0u);
    EXPECT_EQ(length_of("\r\nContent-Length: 42"), 42u);
    // The last number does not fit in 64 bits. It counts as malformed (400), not as a readable
    // length over the limit (413).
    for (std::string_view bad : {"+5", "-1", "5x", "0x10", "", "99999999999999999999999"})
        EXPECT_EQ(length_of("\r\nContent-Length: " + std::string(bad)).error().status, 400) << bad;
    EXPECT_EQ(length_of("\r\nContent-Length: 4\r\nContent-Length: 4").error().status, 400);
}

TEST(BodyLength, RefusesChunkedAndOversizedBodies) {
    EXPECT_EQ(length_of("\r\nTransfer-Encoding: chunked").error().status, 501);
    // One byte over the limit. No body exists here, so the announced length alone decides.
    const auto too_large = decimal_text(limits.body_bytes + 1);
    EXPECT_EQ(length_of("\r\nContent-Length: " + too_large).error().status, 413);
}

// The request read from a connection whose peer sends `pieces` one after
// another and then closes its side.
std::expected<Request, HttpError> read_sent(const std::vector<std::string>& pieces) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return std::unexpected(HttpError{});
    // Megabytes do not fit in a socket's buffer: writing them on this thread would block before
    // read_request could take any.
    std::thread peer([&] {
        for (const auto& piece : pieces)
            (void)!::write(ends[1], piece.data(), piece.size());
        ::shutdown(ends[1], SHUT_WR);
    });
    auto request = read_request(ends[0], limits);
    // Joined before the ends are closed, as the thread still uses ends[1] and refers to `pieces`.
    peer.join();
    ::close(ends[0]);
    ::close(ends[1]);
    return request;
}

std::string post_head(std::size_t length) {
    return "POST /zorv/invoke HTTP/1.1\r\nHost: 127.0.0.1:1\r\nContent-Length: " +
           decimal_text(length) + "\r\n\r\n";
}

TEST(ReadRequest, TheBodyIsExactlyItsLengthHoweverItArrives) {
    // 3145735 bytes: the last case sends 1000 of them with the head, then 2000000, then the
    // remaining 1144735.
    const std::string large(3 * 1024 * 1024 + 7, 'b');
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        std::string body;
    } cases[] = {
        {"no body", {post_head(0)}, ""},
        {"all of it with the head", {post_head(5) + "12345"}, "12345"},
        {"part with the head", {post_head(5) + "12", "345"}, "12345"},
        {"the head in pieces",
         {"POST /zorv/invoke HTTP/1.1\r\nHost: 127.0.0.1:1\r\nCont", "ent-Length: 3\r\n\r",
          "\nabc"},
         "abc"},
        {"bytes after it", {post_head(3) + "abcdef"}, "abc"},
        {"megabytes in pieces",
         {post_head(large.size()) + large.substr(0, 1000), large.substr(1000, 2'000'000),
          large.substr(2'001'000)},
         large},
    };
    for (const auto& c : cases) {
        const auto request = read_sent(c.pieces);
        ASSERT_TRUE(request) << c.what << ": " << request.error().message;
        EXPECT_EQ(request->body.size(), c.body.size()) << c.what;
        // Compared as a bool so that a failure does not print megabytes; the sizes are reported
        // above.
        EXPECT_TRUE(request->body == c.body) << c.what;
    }
}

TEST(ReadRequest, ABodyCutShortIsNoRequest) {
    const auto request = read_sent({post_head(10) + "12345"});
    ASSERT_FALSE(request);
    // Five of ten bytes came before the end of input. Status 0 here marks an error that has no
    // HTTP status.
    EXPECT_EQ(request.error().status, 0);
}

}  // namespace
}  // namespace zorv::devhost
