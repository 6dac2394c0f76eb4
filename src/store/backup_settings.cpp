/*
 * Keeps the automatic backup settings as two text values in the store and renders them as JSON.
 * Reading is lenient about content but not about the store: odd text falls back to a fixed
 * meaning, while a failed lookup is returned as an error.
 */
#include "store/backup_settings.hpp"

#include <charconv>
#include <string>

#include "json/number_form.hpp"

namespace zorv::store {
namespace {

std::uint32_t parse_keep(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    std::uint32_t keep = 0;
    const char* end = text.data() + text.size();
    // from_chars takes digits only here: no sign, no space, no "0x".
    const auto [stop, error] = std::from_chars(text.data(), end, keep);
    // Requires the whole text to be one number that fits: "+7" gives 7, while "", "7x", "-1" and
    // "4294967296" give the default. "0" is accepted as it stands.
    if (text.empty() || error != std::errc() || stop != end) return DEFAULT_BACKUP_KEEP;
    return keep;
}

}  // namespace

std::expected<AutoBackupSettings, StoreError> read_backup_settings(Store& store) {
    AutoBackupSettings settings;
    auto enabled = store.get_setting(backup_auto_key);
    if (!enabled) return std::unexpected(std::move(enabled.error()));
    // The outer layer is the lookup's success, the inner one whether a value is stored. An absent
    // value leaves the struct's default, and any text but "1" means off.
    if (*enabled) settings.enabled = **enabled == "1";
    auto keep = store.get_setting(backup_keep_key);
    if (!keep) return std::unexpected(std::move(keep.error()));
    if (*keep) settings.keep = parse_keep(**keep);
    return settings;
}

std::expected<void, StoreError> write_backup_settings(Store& store,
                                                      const AutoBackupSettings& settings) {
    // A failure here returns before the keep value is touched.
    if (auto written = store.set_setting(backup_auto_key, settings.enabled ? "1" : "0"); !written)
        return written;
    std::string keep;
    json::append_unsigned(keep, settings.keep);
    return store.set_setting(backup_keep_key, keep);
}

void write_backup_settings_json(json::Writer& writer, const AutoBackupSettings& settings,
                                std::string_view dir) {
    // `dir` comes from the caller and is not among the stored settings.
    writer.begin_object();
    writer.key("auto");
    writer.boolean(settings.enabled);
    writer.key("keep");
    writer.unsigned_integer(settings.keep);
    writer.key("dir");
    writer.string(dir);
    writer.end_object();
}

}  // namespace zorv::store
