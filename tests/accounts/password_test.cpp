/*
 * Checks password hashing, verification and the length rule without a database. Hashes are
 * compared with the standard Argon2id string form, and one is made directly with libsodium to show
 * that verification does not depend on our own parameters.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <regex>

#include "accounts/password.hpp"

namespace zorv::accounts {
namespace {

TEST(PasswordHash, IsArgon2idPhcStringWithFreshSalt) {
    const auto first = hash_password("correct horse").value();
    const auto second = hash_password("correct horse").value();
    // Unpadded base64 turns a 16-byte salt into 22 characters and a 32-byte hash into 43. The
    // memory figure m is in KiB, so 19456 means 19 MiB.
    const std::regex phc(
        R"(\$argon2id\$v=19\$m=19456,t=2,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43})");
    EXPECT_TRUE(std::regex_match(first, phc)) << first;
    // The same password gives two different strings because each hash draws a new salt.
    EXPECT_NE(first, second);
    EXPECT_TRUE(password_matches(first, "correct horse"));
    EXPECT_FALSE(password_matches(first, "correct horse "));
    EXPECT_FALSE(password_matches(first, ""));
}

// Verification follows the parameters the stored string names.
TEST(PasswordHash, VerifiesHashesMadeWithOtherParameters) {
    // libsodium must be initialised before the direct call below; it answers 1 when that has
    // already happened, so 0 and 1 both pass.
    ASSERT_GE(sodium_init(), 0);
    std::array<char, crypto_pwhash_STRBYTES> other{};
    // The memory limit is passed in bytes but appears in KiB: 8192 * 1024 bytes become m=8192, and
    // three passes become t=3.
    ASSERT_EQ(crypto_pwhash_str_alg(other.data(), "pw", 2, 3, 8192U * 1024U,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    EXPECT_TRUE(std::string(other.data()).starts_with("$argon2id$v=19$m=8192,t=3,p=1$"));
    EXPECT_TRUE(password_matches(other.data(), "pw"));
    EXPECT_FALSE(password_matches(other.data(), "pW"));
}

TEST(PasswordHash, TextThatIsNotAHashMatchesNothing) {
    const std::string good = hash_password("password1").value();
    // Several entries start from a valid hash of the very password tried. The one with a NUL
    // inside would match if the text were read only up to the NUL.
    const std::string cases[] = {
        "",
        "password1",
        "$argon2id$v=19$m=19456,t=2,p=1$broken",
        good + std::string(200, 'A'),     // longer than the verifier's buffer
        good + std::string("\0tail", 5),  // a NUL inside
        good.substr(0, good.size() - 1),
    };
    for (const auto& stored : cases) {
        EXPECT_FALSE(password_matches(stored, "password1")) << stored;
    }
}

TEST(PasswordRule, CountsCodePointsAsReceived) {
    struct Case {
        std::string_view password;
        bool accepted;
    };
    // The limit is eight code points, not bytes. Two emoji of four bytes each and six letters make
    // 14 bytes but exactly 8 code points, so they pass, while seven Arabic letters in 14 bytes do
    // not.
    const Case cases[] = {
        {"abcdefgh", true},
        {"abcdefg", false},
        {"كلمةسرية", true},  // 8 letters, 16 bytes
        {"كلمةسري", false},  // 7 letters, 14 bytes
        {"        ", true},  // eight spaces, never trimmed
        {"       ", false},
        {"\xF0\x9F\x94\x91\xF0\x9F\x94\x91"
         "abcdef",
         true},  // two emoji + six letters
        {"", false},
    };
    for (const auto& c : cases) {
        const auto result = check_password_rule(c.password);
        EXPECT_EQ(result.has_value(), c.accepted) << c.password;
        if (!result) {
            EXPECT_EQ(result.error().display(), "يجب ألا تقل كلمة السر عن 8 أحرف");
        }
    }
}

}  // namespace
}  // namespace zorv::accounts
