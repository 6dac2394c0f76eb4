#pragma once
#include <array>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace zorv::accounts {

// The code that binds a recovery file to one device: 8 bytes derived from the
// system's machine id, shown as four groups of four upper-case hexadecimal
// digits joined by "-" (for example "3F2A-09C1-77DE-B0A4").
class DeviceCode {
  public:
    explicit DeviceCode(const std::array<unsigned char, 8>& bytes) : bytes_(bytes) {}

    std::string display() const;
    bool operator==(const DeviceCode&) const = default;

  private:
    std::array<unsigned char, 8> bytes_;
};

// HMAC-SHA-256 of the machine id (trimmed) under the application's own label,
// so the code reveals nothing of the machine id itself.
DeviceCode device_code_from_machine_id(std::string_view machine_id);

// The code of the machine id held in a file; a missing, unreadable or empty
// file is refused with a text.
[[nodiscard]] std::expected<DeviceCode, std::string> device_code_from_file(
    const std::filesystem::path& file);

// This device's code, from /etc/machine-id or else /var/lib/dbus/machine-id.
[[nodiscard]] std::expected<DeviceCode, std::string> this_device_code();

// A code written in a recovery file: 16 hexadecimal digits in either letter
// case, with any "-" and spaces between them ignored.
[[nodiscard]] std::expected<DeviceCode, std::string> read_device_code(std::string_view text);

}  // namespace zorv::accounts
