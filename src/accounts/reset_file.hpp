#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/device_code.hpp"
#include "signing/signed_file.hpp"

// The administrator recovery file (*.zvreset): a signed envelope whose payload
// names one administrator on one device, valid from `issued` to `expires`.
namespace zorv::accounts {

inline constexpr std::string_view reset_format = "ZORV-AdminReset-1";

// Longest validity, both end days included.
inline constexpr std::int64_t RESET_MAX_DAYS = 7;

struct ResetData {
    std::string kind;
    std::string id;
    std::string machine;
    std::string username;
    std::string issued;   // YYYY-MM-DD
    std::string expires;  // YYYY-MM-DD

    bool operator==(const ResetData&) const = default;
};

// One JSON object holding the six keys once each, as strings; other keys are
// skipped. None for anything else.
std::optional<ResetData> parse_reset_data(std::string_view payload);

// The checks that need neither the device nor today.
[[nodiscard]] std::expected<void, std::string> check_reset_data(const ResetData& data);

// Every check of a recovery file, in order: signature, payload, fields,
// device, expiry, clock. `today` is a day number (today_days()).
[[nodiscard]] std::expected<ResetData, std::string> verify_reset_text(std::string_view text,
                                                                      const signing::PublicKey& key,
                                                                      const DeviceCode& this_device,
                                                                      std::int64_t today);

// Today as days since 1970-01-01, by the UTC day.
std::int64_t today_days();

// The key recovery files are verified with, compiled in at configure time.
const signing::PublicKey& recovery_public_key();

}  // namespace zorv::accounts
