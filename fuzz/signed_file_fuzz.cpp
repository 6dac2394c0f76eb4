// The signed envelope and the administrator recovery file read from it. The
// first byte of an input chooses what the rest is:
// - even: a whole file, read as the program reads a recovery file (signed
//   with this target's own key, so the seed files can carry a valid one);
// - odd: a payload, which the target signs and wraps in an envelope: it must
//   come back exactly, and with one byte changed after signing be refused.
// A file that is taken holds a payload that parses and passes its checks;
// every refusal is a text of valid UTF-8.
#include <string>

#include "accounts/reset_file.hpp"
#include "check.hpp"
#include "signed_input.hpp"
#include "signing/signed_file.hpp"
#include "support/test_signer.hpp"
#include "text/utf8.hpp"

using namespace zorv;

namespace {

// 2024-10-04 and the device the seed files were made for.
constexpr std::int64_t today = 20000;
const accounts::DeviceCode device({0x3F, 0x2A, 0x09, 0xC1, 0x77, 0xDE, 0xB0, 0xA4});

// A key of the target's own, so the seed files can carry valid signatures.
const signing::TestSigner signer(0x5A);
const signing::PublicKey public_key = signer.key();

// Reads a file as the program does and checks what it answers.
void read_recovery_file(std::string_view file) {
    const auto taken = accounts::verify_reset_text(file, public_key, device, today);
    if (!taken) {
        fuzz::check(text::is_valid_utf8(taken.error()), "a refusal is valid UTF-8", taken.error());
        return;
    }
    const auto payload = signing::verify_signed_file(file, accounts::reset_format, public_key);
    fuzz::check(payload.has_value(), "a taken file is signed");
    const auto data = accounts::parse_reset_data(*payload);
    fuzz::check(data && *data == *taken, "a taken file's payload parses to what was taken");
    fuzz::check(accounts::check_reset_data(*data).has_value(), "and passes its checks");
}

// A payload signed here must come back exactly, and with one byte changed
// after signing be refused.
void read_payload(std::string_view payload) {
    std::string file = signer.envelope(accounts::reset_format, payload);
    const auto read = signing::verify_signed_file(file, accounts::reset_format, public_key);
    fuzz::check(read && *read == payload, "a signed payload comes back exactly");
    read_recovery_file(file);

    // One byte of the payload changed after signing: the first one there is.
    const auto at = file.find("\"payload\":\"") + 11;
    if (file[at] == '"') return;
    file[at] = file[at] == 'a' ? 'b' : 'a';
    const auto changed = signing::verify_signed_file(file, accounts::reset_format, public_key);
    fuzz::check(!changed, "a payload changed after signing is refused");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::read_signed_input(data, size, read_recovery_file, read_payload);
    return 0;
}
