/*
 * Makes Ed25519 key pairs from known seeds and uses them to sign payloads for tests. A constructor
 * or the named factory passes a seed to make(), which fills both key halves; sign_hex then signs
 * the payload bytes, and envelope wraps payload and signature in a JSON object. The same seed
 * gives the same keys and signatures on every run.
 */
#pragma once
#include <sodium.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "json/writer.hpp"
#include "signing/hex.hpp"
#include "signing/signed_file.hpp"

namespace zorv::signing {

// RFC 8032, section 7.1, test 1: a key pair whose private half is public.
// The test-only programs trust its public half; nothing that ships does.
inline constexpr std::string_view rfc8032_test1_seed_hex =
    "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60";
inline constexpr std::string_view rfc8032_test1_public_hex =
    "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a";

// A throw-away Ed25519 key pair made from a fixed seed, for tests only.
class TestSigner {
  public:
    // Fills the whole seed with one byte, so signers made with 7 and 8 have different keys while
    // two made with 7 are equal.
    explicit TestSigner(unsigned char seed_byte = 7) {
        std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
        seed.fill(seed_byte);
        make(seed);
    }

    // The signer whose files the test-only programs accept.
    static TestSigner rfc8032_test1() {
        const auto bytes = hex_decode(rfc8032_test1_seed_hex).value();
        std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
        // The array has room for exactly 32 bytes, which is what the 64 hex digits give.
        std::copy(bytes.begin(), bytes.end(), seed.begin());
        // This first gets the default key pair; make() then replaces both halves.
        TestSigner signer;
        signer.make(seed);
        return signer;
    }

    std::string public_hex() const { return hex_lower(public_key_); }
    PublicKey key() const { return parse_public_key(public_hex()).value(); }

    std::string sign_hex(std::string_view payload) const {
        std::array<unsigned char, crypto_sign_BYTES> sig{};
        // The length output is not needed, as an Ed25519 signature has a fixed 64 bytes, or 128
        // hex digits.
        crypto_sign_detached(sig.data(), nullptr,
                             reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                             secret_key_.data());
        return hex_lower(sig);
    }

    // {"format":tag,"payload":payload,"sig":signature of payload}
    std::string envelope(std::string_view tag, std::string_view payload) const {
        return envelope_with(tag, payload, sign_hex(payload));
    }

    // Puts in the signature as given without checking it, so a caller can build an envelope whose
    // signature does not match its payload.
    static std::string envelope_with(std::string_view tag, std::string_view payload,
                                     std::string_view sig) {
        json::Writer writer;
        writer.begin_object();
        writer.key("format");
        writer.string(tag);
        writer.key("payload");
        writer.string(payload);
        writer.key("sig");
        writer.string(sig);
        writer.end_object();
        return writer.take();
    }

  private:
    void make(const std::array<unsigned char, crypto_sign_SEEDBYTES>& seed) {
        // sodium_init returns 1 when the library is already set up, so only a negative result is a
        // failure and each signer can call it again.
        if (sodium_init() < 0) throw std::runtime_error("sodium");
        crypto_sign_seed_keypair(public_key_.data(), secret_key_.data(), seed.data());
    }

    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key_{};
};

}  // namespace zorv::signing
