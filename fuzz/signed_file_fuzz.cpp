// The signed envelope and the administrator recovery file read from it. The
// first byte of an input chooses what the rest is:
// - even: a whole file, read as the program reads a recovery file (signed
//   with this target's own key, so the seed files can carry a valid one);
// - odd: a payload, which the target signs and wraps in an envelope: it must
//   come back exactly, and with one byte changed after signing be refused.
// A file that is taken holds a payload that parses and passes its checks;
// every refusal is a text of valid UTF-8.
#include <sodium.h>

#include <array>
#include <optional>
#include <string>

#include "accounts/reset_file.hpp"
#include "check.hpp"
#include "json/writer.hpp"
#include "signing/signed_file.hpp"
#include "text/utf8.hpp"

using namespace zorv;

namespace {

// 2024-10-04 and the device the seed files were made for.
constexpr std::int64_t today = 20000;
const accounts::DeviceCode device({0x3F, 0x2A, 0x09, 0xC1, 0x77, 0xDE, 0xB0, 0xA4});

std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key{};
std::optional<signing::PublicKey> public_key;

std::string to_hex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

std::string signed_envelope(std::string_view payload) {
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                         secret_key.data());
    json::Writer writer;
    writer.begin_object();
    writer.key("format");
    writer.string(accounts::reset_format);
    writer.key("payload");
    writer.string(payload);
    writer.key("sig");
    writer.string(to_hex(signature.data(), signature.size()));
    writer.end_object();
    return writer.text();
}

// Reads a file as the program does and checks what it answers.
void read_recovery_file(std::string_view file) {
    const auto taken = accounts::verify_reset_text(file, *public_key, device, today);
    if (!taken) {
        fuzz::check(text::is_valid_utf8(taken.error()), "a refusal is valid UTF-8", taken.error());
        return;
    }
    const auto payload = signing::verify_signed_file(file, accounts::reset_format, *public_key);
    fuzz::check(payload.has_value(), "a taken file is signed");
    const auto data = accounts::parse_reset_data(*payload);
    fuzz::check(data && *data == *taken, "a taken file's payload parses to what was taken");
    fuzz::check(accounts::check_reset_data(*data).has_value(), "and passes its checks");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::check(sodium_init() >= 0, "libsodium starts");
    std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
    seed.fill(0x5A);
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_bytes{};
    crypto_sign_seed_keypair(public_bytes.data(), secret_key.data(), seed.data());
    auto key = signing::parse_public_key(to_hex(public_bytes.data(), public_bytes.size()));
    fuzz::check(key.has_value(), "the target's key parses");
    public_key = *key;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest = fuzz::as_text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        read_recovery_file(rest);
        return 0;
    }
    // A payload always reaches the file as JSON text, so as valid UTF-8.
    if (!text::is_valid_utf8(rest)) return 0;
    std::string file = signed_envelope(rest);
    const auto payload = signing::verify_signed_file(file, accounts::reset_format, *public_key);
    fuzz::check(payload && *payload == rest, "a signed payload comes back exactly");
    read_recovery_file(file);

    // One byte of the payload changed after signing: the first one there is.
    const auto at = file.find("\"payload\":\"") + 11;
    if (file[at] == '"') return 0;
    file[at] = file[at] == 'a' ? 'b' : 'a';
    const auto changed = signing::verify_signed_file(file, accounts::reset_format, *public_key);
    fuzz::check(!changed, "a payload changed after signing is refused");
    return 0;
}
