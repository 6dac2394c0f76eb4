/*
 * Checks signed envelopes: JSON text with a format tag, a payload and a hex signature, which
 * verify_signed_file turns into the payload or an error. The fixture signs one payload, and the
 * tests wrap, reorder or damage it. The refusals show the order of the checks: the JSON shape,
 * then the tag, then the signature. The remaining tests cover the parts underneath, namely public
 * key parsing, a published Ed25519 vector and the hex helpers.
 */
#include "signing/signed_file.hpp"

#include <gtest/gtest.h>

#include "signing/hex.hpp"
#include "support/test_signer.hpp"

namespace zorv::signing {
namespace {

constexpr std::string_view kTag = "ZORV-AdminReset-1";

class SignedFile : public ::testing::Test {
  protected:
    TestSigner signer;
    // The key and the signature are computed from members above them, so the declaration order
    // matters.
    PublicKey key = signer.key();
    // The quotes and the line break must be escaped in JSON, so a check of the still escaped text
    // against the signature would fail.
    std::string payload = "{\"a\":\"b\"}\nline two";
    std::string sig = signer.sign_hex(payload);

    std::expected<std::string, SignedFileError> verify(std::string_view text) {
        return verify_signed_file(text, kTag, key);
    }
};

TEST_F(SignedFile, AcceptedForms) {
    const std::string good = signer.envelope(kTag, payload);
    // Cuts out the payload with its quotes and escapes. The 10 is the length of "payload": with
    // its quotes and colon, and the cut relies on sig following payload with no space between.
    const std::string escaped_payload = good.substr(
        good.find("\"payload\":") + 10, good.find(",\"sig\"") - good.find("\"payload\":") - 10);
    std::string upper = sig;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Accepted are repeated byte order marks, trailing line breaks, keys in another order, unknown
    // keys, a bare array of tag, payload and signature, and upper-case hex.
    const std::string cases[] = {
        good,
        "\xEF\xBB\xBF\xEF\xBB\xBF" + good,
        good + "\r\n\n",
        R"({"sig":")" + sig + R"(","extra":{"deep":[1,{"x":null}]},"format":")" +
            std::string(kTag) + R"(","payload":)" + escaped_payload + "}",
        "[\"" + std::string(kTag) + "\"," + escaped_payload + ",\"" + sig + "\"]",
        TestSigner::envelope_with(kTag, payload, upper),
    };
    for (const auto& text : cases) {
        const auto verified = verify(text);
        ASSERT_TRUE(verified.has_value()) << text;
        // What comes back is the unescaped payload, the same bytes that were signed.
        EXPECT_EQ(*verified, payload);
    }
}

TEST_F(SignedFile, RefusedForms) {
    const std::string good = signer.envelope(kTag, payload);
    std::string altered_sig = sig;
    // Picks a digit that differs from the present one, so the signature changes whatever it starts
    // with.
    altered_sig[0] = altered_sig[0] == '0' ? '1' : '0';
    struct Case {
        std::string name;
        std::string text;
        SignedFileError error;
    };
    // Some rows isolate one rule. The payload with a raw line break is correctly signed, so only
    // the JSON rule can refuse it. The row with both a wrong tag and a bad signature must report
    // the tag. A signature has 128 digits: dropping one gives 127, adding "00" gives 130, and the
    // space and non-ASCII rows stay at 128 bytes, so their length alone can't refuse them.
    const Case cases[] = {
        {"not JSON", "hello", SignedFileError::Unreadable},
        {"space then BOM", " \xEF\xBB\xBF" + good, SignedFileError::Unreadable},
        {"no sig", R"({"format":"ZORV-AdminReset-1","payload":"x"})", SignedFileError::Unreadable},
        {"payload twice",
         R"({"format":"ZORV-AdminReset-1","payload":"x","payload":"x","sig":"00"})",
         SignedFileError::Unreadable},
        {"number sig", R"({"format":"ZORV-AdminReset-1","payload":"x","sig":5})",
         SignedFileError::Unreadable},
        {"text after", good + " x", SignedFileError::Unreadable},
        {"array of two", R"(["ZORV-AdminReset-1","x"])", SignedFileError::Unreadable},
        {"array of four", R"(["ZORV-AdminReset-1","x","00","y"])", SignedFileError::Unreadable},
        {"raw line break in payload",
         "{\"format\":\"ZORV-AdminReset-1\",\"payload\":\"a\nb\",\"sig\":\"" +
             signer.sign_hex("a\nb") + "\"}",
         SignedFileError::Unreadable},
        {"trailing comma", good.substr(0, good.size() - 1) + ",}", SignedFileError::Unreadable},
        {"tag case", signer.envelope("zorv-adminreset-1", payload), SignedFileError::WrongFormat},
        {"tag with space", signer.envelope("ZORV-AdminReset-1 ", payload),
         SignedFileError::WrongFormat},
        {"update file", signer.envelope("ZORV-Update-1", payload), SignedFileError::WrongFormat},
        {"wrong tag and bad sig", TestSigner::envelope_with("ZORV-Update-1", payload, "00"),
         SignedFileError::WrongFormat},
        {"127 digits", TestSigner::envelope_with(kTag, payload, sig.substr(1)),
         SignedFileError::BadSignature},
        {"130 digits", TestSigner::envelope_with(kTag, payload, sig + "00"),
         SignedFileError::BadSignature},
        {"empty sig", TestSigner::envelope_with(kTag, payload, ""), SignedFileError::BadSignature},
        {"space in sig", TestSigner::envelope_with(kTag, payload, sig.substr(0, 126) + " 0"),
         SignedFileError::BadSignature},
        {"non-ASCII in sig",
         TestSigner::envelope_with(kTag, payload, sig.substr(0, 126) + "\xD9\xA0"),
         SignedFileError::BadSignature},
        {"altered sig", TestSigner::envelope_with(kTag, payload, altered_sig),
         SignedFileError::BadSignature},
        {"payload with added newline", TestSigner::envelope_with(kTag, payload + "\n", sig),
         SignedFileError::BadSignature},
        {"other signer", TestSigner(9).envelope(kTag, payload), SignedFileError::BadSignature},
    };
    for (const auto& c : cases) {
        const auto verified = verify(c.text);
        ASSERT_FALSE(verified.has_value()) << c.name;
        EXPECT_EQ(verified.error(), c.error) << c.name;
    }
}

// S + L is the same signature to a lax verifier; a strict one refuses it.
TEST_F(SignedFile, NonCanonicalSIsRefused) {
    // The group order L, little-endian.
    const unsigned char order[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58,
                                     0xd6, 0x9c, 0xf7, 0xa2, 0xde, 0xf9, 0xde, 0x14,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};
    // The 64 bytes are R followed by S, each 32 bytes long, so S starts at byte 32.
    auto bytes = hex_decode(sig).value();
    unsigned carry = 0;
    for (std::size_t i = 0; i < 32; ++i) {
        // Adds byte by byte from the lowest. If S began with 0x20, then 0x20 + 0xed = 0x10d would
        // store 0x0d and carry 1.
        const unsigned sum = bytes[32 + i] + order[i] + carry;
        bytes[32 + i] = static_cast<unsigned char>(sum & 0xFFU);
        carry = sum >> 8U;
    }
    // S is below L, so the sum stays under 2L and fits in 32 bytes; a carry here would mean it had
    // wrapped to another number.
    ASSERT_EQ(carry, 0U);
    const auto text = TestSigner::envelope_with(kTag, payload, hex_lower(bytes));
    EXPECT_EQ(verify(text).error(), SignedFileError::BadSignature);
}

TEST(PublicKeyText, ParsesAndRefuses) {
    const std::string hex = TestSigner().public_hex();
    // Whitespace around the key is ignored, so a key read from a file may end in a line break.
    EXPECT_TRUE(parse_public_key("  " + hex + "\n").has_value());
    // The form is checked before the length: 63 digits or a "zz" are bad hex, while 66 good digits
    // are 33 bytes and get the length message.
    EXPECT_EQ(parse_public_key(hex.substr(1)).error(), "المفتاح العام ليس بصيغة hex صحيحة");
    EXPECT_EQ(parse_public_key(hex.substr(0, 62) + "zz").error(),
              "المفتاح العام ليس بصيغة hex صحيحة");
    EXPECT_EQ(parse_public_key(hex + "00").error(), "يجب أن يكون المفتاح العام 32 بايت");
    // The identity point has small order: never a usable key.
    EXPECT_FALSE(parse_public_key("01" + std::string(62, '0')).has_value());
}

// RFC 8032, section 7.1, test 1: the empty message.
TEST(SignedFileVectors, Rfc8032TestOneVerifies) {
    const auto key = parse_public_key(rfc8032_test1_public_hex).value();
    const std::string sig =
        "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e"
        "39701cf9b46bd25bf5f0595bbe24655141438e7a100b";
    // An empty payload is a valid result, not an error. The tag is given by the caller and
    // compared separately; the signature is over the payload.
    EXPECT_EQ(verify_signed_file(TestSigner::envelope_with("T", "", sig), "T", key).value(), "");
    // Ed25519 signing is deterministic, so the signer must reproduce the vector digit for digit.
    EXPECT_EQ(TestSigner::rfc8032_test1().sign_hex(""), sig);
}

TEST(HexDecode, DigitsOfEitherCaseOnly) {
    EXPECT_EQ(hex_decode("").value().size(), 0U);
    EXPECT_EQ(hex_decode("0aFf").value(), (std::vector<unsigned char>{0x0a, 0xff}));
    EXPECT_FALSE(hex_decode("0g").has_value());
    EXPECT_FALSE(hex_decode("abc").has_value());
    // The length is even, so only the check of the digits can refuse the space.
    EXPECT_FALSE(hex_decode(" a").has_value());
    // A byte that is no digit fails the whole text, not only what follows it.
    EXPECT_FALSE(hex_decode("00zz").has_value());
    // The explicit length keeps both NUL bytes in the view; without it the text would end after
    // "00" and decode.
    EXPECT_FALSE(hex_decode(std::string_view("00\0\0", 4)).has_value());
}

TEST(HexLower, TwoLowerDigitsPerByte) {
    const unsigned char bytes[] = {0x00, 0x0a, 0xf0, 0xff};
    // Bytes under 0x10 keep their leading zero, so 0x0a becomes "0a".
    EXPECT_EQ(hex_lower(bytes), "000af0ff");
    EXPECT_EQ(hex_lower({}), "");
}

}  // namespace
}  // namespace zorv::signing
