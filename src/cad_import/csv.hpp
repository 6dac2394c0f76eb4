#pragma once
// The two CSV files of a CAD export: quantities.csv (one record per measured
// drawing item) and tables_raw.csv (one record per schedule cell).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad_import/records.hpp"

namespace zorv::cad_import {

enum class MeasureKind { length, area, count, check };

// One accepted record of quantities.csv.
struct QuantityRow {
    std::string project;
    std::string floor;
    std::string category;  // lower-cased
    std::string type;
    std::string layer;
    MeasureKind kind = MeasureKind::length;
    double value = 0;
    std::string unit;
    std::uint32_t objects = 0;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> thickness;
    std::string notes;
    std::uint64_t line = 0;
    bool operator==(const QuantityRow&) const = default;
};

struct QuantitiesFile {
    std::vector<QuantityRow> rows;
    std::vector<ReadError> errors;
};

struct TablesFile {
    std::vector<RawTable> tables;
    std::vector<ReadError> errors;
};

// Records of a CSV text: a leading byte-order mark skipped, line breaks
// inside quotes kept as one LF, blank records dropped. A record on one line
// is a view of the text; one put together from several lines is kept in
// `joined`.
struct CsvRecords {
    std::vector<std::string_view> records;
    std::deque<std::string> joined;
};
CsvRecords split_csv_records(std::string_view text);
// The fields of one record, each trimmed; at least one. The second form
// reuses the list and its texts.
std::vector<std::string> split_csv_fields(std::string_view record);
void split_csv_fields(std::string_view record, std::vector<std::string>& fields);
// Header fields trimmed and lower-cased.
std::vector<std::string> normalize_header(const std::vector<std::string>& fields);
// The position of each required name, or the message naming the first missing one.
[[nodiscard]] std::expected<std::vector<std::size_t>, std::string> find_columns(
    const std::vector<std::string>& header, const std::vector<std::string_view>& required);
// A number of an optional column, present only when it is above zero.
std::optional<double> optional_positive(const std::vector<std::string>& fields, bool exists,
                                        std::size_t position);
// "KX_TABLE_BEAM_CONT#2" gives ("BEAM_CONT", 2).
std::pair<std::string, std::uint32_t> parse_table_kind(std::string_view text);

[[nodiscard]] std::expected<QuantitiesFile, std::string> read_quantities_csv(std::string_view text);
[[nodiscard]] std::expected<TablesFile, std::string> read_tables_raw_csv(std::string_view text);

// Bounds of tables_raw.csv: a row or column number above max_grid_index, a
// table above max_table_cells (rows times the longest row) or all tables
// above max_total_cells refuse the record.
inline constexpr std::uint64_t max_grid_index = 9999;
inline constexpr std::uint64_t max_table_cells = 200000;
inline constexpr std::uint64_t max_total_cells = 2000000;

}  // namespace zorv::cad_import
