#include "devhost/http_request.hpp"

#include <gtest/gtest.h>

#include <string>

#include "devhost/decimal.hpp"

namespace zorv::devhost {
namespace {

const RequestLimits limits;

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
    EXPECT_EQ(request->header("x-zorv-token"), "abc");
    EXPECT_EQ(request->header("content-type"), "application/json");
    EXPECT_EQ(request->header("origin"), std::nullopt);
}

TEST(ParseRequestHead, ARepeatedFieldPassesNoCheck) {
    const auto request = parse_request_head(
        "GET / HTTP/1.1\r\nHost: a\r\nX-Zorv-Token: good\r\nx-zorv-token: other", limits);
    ASSERT_TRUE(request);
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
    EXPECT_EQ(refusal_status("GET / HTTP/2\r\nHost: a"), 505);
}

TEST(ParseRequestHead, NeedsExactlyOneHost) {
    EXPECT_EQ(refusal_status("GET / HTTP/1.1"), 400);
    EXPECT_EQ(refusal_status("GET / HTTP/1.1\r\nHost: a\r\nHost: b"), 400);
}

TEST(ParseRequestHead, KeepsToItsLimits) {
    std::string many = "GET / HTTP/1.1\r\nHost: a";
    for (std::size_t i = 0; i < limits.field_count; ++i)
        many += "\r\nX: y";
    EXPECT_EQ(refusal_status(many), 431);

    const std::string long_field =
        "GET / HTTP/1.1\r\nHost: a\r\nX: " + std::string(limits.head_bytes, 'y');
    EXPECT_EQ(refusal_status(long_field), 431);
}

std::expected<std::size_t, HttpError> length_of(std::string_view fields) {
    const std::string head = "POST / HTTP/1.1\r\nHost: a" + std::string(fields);
    const auto request = parse_request_head(head, limits);
    if (!request) return std::unexpected(request.error());
    return body_length(*request, limits);
}

TEST(BodyLength, ComesFromOneWellFormedContentLength) {
    EXPECT_EQ(length_of(""), 0u);
    EXPECT_EQ(length_of("\r\nContent-Length: 42"), 42u);
    for (std::string_view bad : {"+5", "-1", "5x", "0x10", "", "99999999999999999999999"})
        EXPECT_EQ(length_of("\r\nContent-Length: " + std::string(bad)).error().status, 400) << bad;
    EXPECT_EQ(length_of("\r\nContent-Length: 4\r\nContent-Length: 4").error().status, 400);
}

TEST(BodyLength, RefusesChunkedAndOversizedBodies) {
    EXPECT_EQ(length_of("\r\nTransfer-Encoding: chunked").error().status, 501);
    const auto too_large = decimal_text(limits.body_bytes + 1);
    EXPECT_EQ(length_of("\r\nContent-Length: " + too_large).error().status, 413);
}

}  // namespace
}  // namespace zorv::devhost
