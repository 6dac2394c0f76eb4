/*
 * Makes signed envelopes with a key pair held in memory. The constructor derives both keys from
 * one repeated seed byte, so equal bytes give equal keys in each run. A payload is signed over its
 * exact bytes and then stored as a JSON string beside its tag and the signature in hex, which
 * means the signature covers the text before JSON escaping.
 */
#pragma once
#include <sodium.h>

#include <array>
#include <string>
#include <string_view>

#include "accounts/signed_file.hpp"
#include "json/writer.hpp"

namespace zorv::accounts {

// A throw-away Ed25519 key pair made from a fixed seed, for tests only.
class TestSigner {
  public:
    explicit TestSigner(unsigned char seed_byte = 7) {
        // Must run before the key functions. A result of 1 means the library was already
        // initialised, so only a negative one is a failure.
        if (sodium_init() < 0) throw std::runtime_error("sodium");
        std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
        seed.fill(seed_byte);
        crypto_sign_seed_keypair(public_key_.data(), secret_key_.data(), seed.data());
    }

    std::string public_hex() const { return hex(public_key_.data(), public_key_.size()); }
    PublicKey key() const { return parse_public_key(public_hex()).value(); }

    std::string sign_hex(std::string_view payload) const {
        std::array<unsigned char, crypto_sign_BYTES> sig{};
        crypto_sign_detached(sig.data(), nullptr,
                             reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                             secret_key_.data());
        return hex(sig.data(), sig.size());
    }

    // {"format":tag,"payload":payload,"sig":signature of payload}
    std::string envelope(std::string_view tag, std::string_view payload) const {
        return envelope_with(tag, payload, sign_hex(payload));
    }

    // Takes the signature as given, so a test can pair a payload with the signature of a different
    // one.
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

    static std::string hex(const unsigned char* bytes, std::size_t size) {
        // sodium_bin2hex writes two digits per byte and a closing zero: 32 bytes need 65
        // characters, and dropping the zero leaves 64.
        std::string out(size * 2 + 1, '\0');
        sodium_bin2hex(out.data(), out.size(), bytes, size);
        out.pop_back();
        return out;
    }

  private:
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key_{};
};

}  // namespace zorv::accounts
