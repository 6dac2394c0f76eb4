/*
 * Turns the text of a signed recovery file into six checked fields, or into the refusal text of
 * the first check that fails. verify_reset_text drives the rest: it verifies the signature first,
 * so the parsing and field checks it calls only see payload bytes signed for the given key. The
 * checks against the device and the day come last. Dates stay as text in the result and become day
 * numbers only where they are compared. Nothing is kept between calls, and the caller supplies
 * today's day number.
 */
#include "accounts/reset_file.hpp"

#include <chrono>

#include "json/number_form.hpp"
#include "signing/string_record.hpp"
#include "text/civil_date.hpp"
#include "text/utf8.hpp"

namespace zorv::accounts {

namespace {

// read_string_record's values are taken by index in parse_reset_data, so this order must stay the
// same as the order of the members of ResetData.
constexpr std::string_view kResetKeys[] = {"kind",     "id",     "machine",
                                           "username", "issued", "expires"};

constexpr std::string_view not_a_recovery_file = "هذا ليس ملف استرجاع كلمة سر من ZORV";

}  // namespace

std::optional<ResetData> parse_reset_data(std::string_view payload) {
    auto values = signing::read_string_record(payload, kResetKeys, false);
    if (!values) return std::nullopt;
    auto& v = *values;
    return ResetData{std::move(v[0]), std::move(v[1]), std::move(v[2]),
                     std::move(v[3]), std::move(v[4]), std::move(v[5])};
}

std::expected<void, std::string> check_reset_data(const ResetData& data) {
    if (data.kind != "admin_reset") return std::unexpected(std::string("نوع الملف غير صحيح"));
    if (text::is_blank(data.id) || text::is_blank(data.username)) {
        return std::unexpected(std::string("رقم الملف واسم المستخدم مطلوبان"));
    }
    if (auto machine = read_device_code(data.machine); !machine) {
        return std::unexpected(std::move(machine.error()));
    }
    const auto issued = text::parse_date_days(data.issued);
    if (!issued) return std::unexpected(issued.error());
    const auto expires = text::parse_date_days(data.expires);
    if (!expires) return std::unexpected(expires.error());
    const std::int64_t span = *expires - *issued;
    // Both end days count: a file issued and expiring on the same day has span 0 and lasts one
    // day. With the limit at 7, span 6 passes and span 7 is refused, as is an expiry before the
    // issue day.
    if (span < 0 || span + 1 > RESET_MAX_DAYS) {
        std::string message = "صلاحية ملف الاسترجاع من يوم إلى ";
        json::append_signed(message, RESET_MAX_DAYS);
        return std::unexpected(message + " أيام");
    }
    return {};
}

std::expected<ResetData, std::string> verify_reset_text(std::string_view text,
                                                        const signing::PublicKey& key,
                                                        const DeviceCode& this_device,
                                                        std::int64_t today) {
    auto payload = signing::verify_signed_file(text, reset_format, key);
    if (!payload) {
        // Only a bad signature has its own text; the other envelope errors are told to the user as
        // not being a recovery file.
        if (payload.error() == signing::SignedFileError::BadSignature) {
            return std::unexpected(
                std::string("توقيع ملف الاسترجاع غير صحيح (عُدّل الملف أو ليس أصلياً)"));
        }
        return std::unexpected(std::string(not_a_recovery_file));
    }
    auto data = parse_reset_data(*payload);
    if (!data) return std::unexpected(std::string(not_a_recovery_file));
    if (auto checked = check_reset_data(*data); !checked) {
        return std::unexpected(std::move(checked.error()));
    }

    // check_reset_data parsed the code and dates but hands back no values, so they are read again
    // here.
    const auto machine = read_device_code(data->machine);
    if (!machine) return std::unexpected(machine.error());
    if (*machine != this_device) {
        return std::unexpected("ملف الاسترجاع هذا يخص جهازاً آخر. كود هذا الجهاز: " +
                               this_device.display());
    }
    const auto issued = text::parse_date_days(data->issued);
    if (!issued) return std::unexpected(issued.error());
    const auto expires = text::parse_date_days(data->expires);
    if (!expires) return std::unexpected(expires.error());
    // The expiry day itself is still accepted.
    if (today > *expires) {
        return std::unexpected("انتهت صلاحية ملف الاسترجاع يوم " + data->expires +
                               " — اطلب ملفاً جديداً");
    }
    // A file issued tomorrow by this device's clock is still taken (time zones).
    if (today < *issued - 1) {
        // With issue day 100, today 99 passes and today 98 is refused.
        return std::unexpected(
            std::string("تاريخ الجهاز يسبق تاريخ إصدار الملف — تحقّق من ساعة الجهاز"));
    }
    return std::move(*data);
}

std::int64_t today_days() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return text::days_from_unix_seconds(static_cast<std::int64_t>(now.time_since_epoch().count()));
}

}  // namespace zorv::accounts
