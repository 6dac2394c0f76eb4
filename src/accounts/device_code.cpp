/*
 * Turns the system's machine id into a short device code and reads such a code back from text.
 * Both paths end in the same 8 bytes, so codes can be compared whatever their spelling. Failures
 * come back as texts for the user.
 */
#include "accounts/device_code.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "signing/hex.hpp"
#include "signing/hmac.hpp"
#include "text/utf8.hpp"

namespace zorv::accounts {

namespace {

// Changing the label changes every device's code and voids issued files.
constexpr std::string_view label = "ZORV recovery device code v1";

constexpr std::string_view no_machine_id = "تعذّر قراءة معرّف هذا الجهاز";

}  // namespace

// A dash goes before bytes 2, 4 and 6, so 8 bytes give 16 digits and 3 dashes; 0x3F is written
// "3F".
std::string DeviceCode::display() const {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i > 0 && i % 2 == 0) out += '-';
        out += kDigits[bytes_[i] >> 4U];
        out += kDigits[bytes_[i] & 0x0FU];
    }
    return out;
}

DeviceCode device_code_from_machine_id(std::string_view machine_id) {
    // Trimming makes an id with a final newline give the same code as one without.
    const std::string_view id = text::trim(machine_id);
    const auto mac = signing::hmac_sha256(label, id);
    std::array<unsigned char, 8> code{};
    // Only the first 8 of the 32 MAC bytes are kept.
    std::copy_n(mac.begin(), code.size(), code.begin());
    return DeviceCode(code);
}

std::expected<DeviceCode, std::string> device_code_from_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::unexpected(std::string(no_machine_id));
    std::ostringstream content;
    content << in.rdbuf();
    const std::string id = content.str();
    // Without this check an empty file would still produce a code, the same one on any device.
    if (text::is_blank(id)) return std::unexpected(std::string(no_machine_id));
    return device_code_from_machine_id(id);
}

std::expected<DeviceCode, std::string> this_device_code() {
    auto code = device_code_from_file("/etc/machine-id");
    if (code) return code;
    // Any failure of the first file leads here, and the error returned is then the second file's.
    return device_code_from_file("/var/lib/dbus/machine-id");
}

std::expected<DeviceCode, std::string> read_device_code(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c != '-' && c != ' ') digits += c;
    }
    const auto bytes = signing::hex_decode(digits);
    // The length must be checked before the copy into the 8-byte array; 16 digits decode to
    // exactly 8 bytes.
    if (!bytes || bytes->size() != 8) {
        return std::unexpected("كود الجهاز في ملف الاسترجاع غير صحيح: «" + std::string(text) + "»");
    }
    std::array<unsigned char, 8> code{};
    std::copy(bytes->begin(), bytes->end(), code.begin());
    return DeviceCode(code);
}

}  // namespace zorv::accounts
