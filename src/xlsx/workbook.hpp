#pragma once
// Our small face of libxlsxwriter: a workbook that owns its handle, its cell
// formats and sheets, and cell writes addressed as Excel shows them (rows
// from 1, columns from A).
//
// A write that libxlsxwriter refuses is not reported on the spot: the
// workbook keeps the first refusal, every later write is skipped, and the
// caller asks first_error() once the sheets are written. The first failing
// write therefore decides the outcome, and nothing reaches the disk before
// save().
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace zorv::xlsx {

using Row = std::uint32_t;     // as Excel shows it: the first row is 1
using Column = std::uint16_t;  // A is 0

namespace col {
inline constexpr Column A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7;
}

// "F12": the column's letters and the row number.
std::string cell_ref(Column column, Row row);

// What a cell format looks like. Colours are 0xRRGGBB.
struct CellStyle {
    std::string_view font = "Arial";
    double font_size = 11;
    bool bold = false;
    std::optional<std::uint32_t> font_colour{};
    std::optional<std::uint32_t> fill{};    // solid background
    std::optional<std::uint32_t> border{};  // thin, on all four sides, in this colour
    bool centred = false;                   // horizontally
    bool wrapped = false;
    std::string_view num_format{};  // empty: General
};

// A format of one workbook; valid while the workbook lives.
class CellFormat {
  public:
    CellFormat() = default;
    const CellStyle& style() const { return style_; }

  private:
    friend class Workbook;
    friend class Sheet;
    CellFormat(lxw_format* handle, const CellStyle& style) : handle_(handle), style_(style) {}
    lxw_format* handle_ = nullptr;
    CellStyle style_;
};

// A sheet of one workbook; valid while the workbook lives.
class Sheet {
  public:
    void right_to_left();
    void column_width(Column column, double width);  // in Excel character units
    // A NUL inside a text is shown as U+FFFD.
    void text(Row row, Column column, std::string_view text, const CellFormat& format);
    // A number that is not finite is written as the text of not_a_number_text:
    // libxlsxwriter would write "nan" or "inf" into the file and spoil it.
    void number(Row row, Column column, double value, const CellFormat& format);
    void blank(Row row, Column column, const CellFormat& format);
    // The cached result is what Excel shows before it recalculates; without
    // one (or with one that is not finite) the cell caches an empty text.
    void formula(Row row, Column column, std::string_view formula, const CellFormat& format,
                 std::optional<double> cached = std::nullopt);
    // Merges the columns first..last of one row and writes the text into them.
    void merged_text(Row row, Column first, Column last, std::string_view text,
                     const CellFormat& format);

  private:
    friend class Workbook;
    Sheet(lxw_worksheet* handle, std::optional<std::string>* error)
        : handle_(handle), error_(error) {}
    // False once a write was refused, or when the sheet could not be added:
    // every later write is skipped.
    bool usable() const { return handle_ != nullptr && !*error_; }
    void check(int error);

    lxw_worksheet* handle_;
    std::optional<std::string>* error_;
};

// What a cell shows in place of a number that is not finite.
inline constexpr std::string_view not_a_number_text = "#NUM!";

class Workbook {
  public:
    // A workbook that save() writes to `file`; nothing touches the file
    // before that. It stays in place: its sheets point back to it.
    explicit Workbook(const std::filesystem::path& file);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    CellFormat add_format(const CellStyle& style);
    Sheet add_sheet(std::string_view name);

    // libxlsxwriter's text for the first write it refused, if any.
    const std::optional<std::string>& first_error() const { return error_; }

    // Writes the file (numbers in the C locale, whatever the program's
    // locale). The workbook is spent afterwards, whatever the outcome.
    [[nodiscard]] std::expected<void, std::string> save();

  private:
    lxw_workbook* handle_;
    std::optional<std::string> error_;  // shared with the sheets
};

}  // namespace zorv::xlsx
