/*
 * Wraps libxlsxwriter so that callers pass rows counted from 1 and string views, and find one
 * remembered error instead of a code per call. Sheets point to the workbook's error slot: the
 * first refusal fills it, and from then on all sheets of that workbook skip their writes. Formats
 * have to exist before the cells that use them, and save() comes last because closing frees the
 * handle together with its sheets and formats. A handle that comes back null throws std::bad_alloc
 * instead of being recorded.
 */
#include "xlsx/workbook.hpp"

#include <locale.h>
#include <xlsxwriter.h>

#include <cmath>
#include <new>
#include <utility>

#include "json/number_form.hpp"

namespace zorv::xlsx {
namespace {

// Row 0 wraps to the largest 32-bit value, which the library refuses as out of range.
lxw_row_t row_index(Row row) {
    return row - 1;
}

// libxlsxwriter takes C strings: a NUL inside a text would silently cut off
// the rest of the cell, so it is shown as U+FFFD instead.
std::string c_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    return out;
}

// libxlsxwriter prints numbers (cell values, cached results, column widths)
// with fprintf when it writes the file, so a decimal comma of the program's
// locale would end up in the XML. This thread uses the C locale's numbers
// while the scope lives.
class CNumericScope {
  public:
    CNumericScope() {
        // uselocale with a null argument only asks for the current locale. It is copied because
        // newlocale may modify or free its base, and the thread's own locale must survive.
        locale_t current = duplocale(uselocale(locale_t{}));
        if (current == locale_t{}) throw std::bad_alloc();
        // On success the copy belongs to the new locale and must not be freed separately; on
        // failure it is still ours, hence the freelocale below.
        c_numeric_ = newlocale(LC_NUMERIC_MASK, "C", current);
        if (c_numeric_ == locale_t{}) {
            freelocale(current);
            throw std::bad_alloc();
        }
        previous_ = uselocale(c_numeric_);
    }
    ~CNumericScope() {
        // The thread has to leave the locale before it is freed.
        uselocale(previous_);
        freelocale(c_numeric_);
    }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

  private:
    locale_t c_numeric_;
    locale_t previous_;
};

}  // namespace

std::string cell_ref(Column column, Row row) {
    std::string letters;
    // Letters count in base 26 without a zero, so one is subtracted before each division. Column
    // 27 starts at 28: 27 % 26 gives B, 27 / 26 leaves 1, which gives A, so the result is "AB".
    for (unsigned rest = column + 1u; rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    json::append_unsigned(letters, row);
    return letters;
}

void Sheet::check(int error) {
    if (error != LXW_NO_ERROR && !*error_) *error_ = lxw_strerror(static_cast<lxw_error>(error));
}

void Sheet::right_to_left() {
    if (usable()) worksheet_right_to_left(handle_);
}

void Sheet::column_width(Column column, double width) {
    if (usable()) check(worksheet_set_column(handle_, column, column, width, nullptr));
}

void Sheet::text(Row row, Column column, std::string_view text, const CellFormat& format) {
    if (!usable()) return;
    const std::string value = c_text(text);
    check(worksheet_write_string(handle_, row_index(row), column, value.c_str(), format.handle_));
}

void Sheet::number(Row row, Column column, double value, const CellFormat& format) {
    // Handing over to text() keeps the cell's format and leaves the usable() test to that method.
    if (!std::isfinite(value)) return text(row, column, not_a_number_text, format);
    if (usable())
        check(worksheet_write_number(handle_, row_index(row), column, value, format.handle_));
}

void Sheet::blank(Row row, Column column, const CellFormat& format) {
    if (usable()) check(worksheet_write_blank(handle_, row_index(row), column, format.handle_));
}

void Sheet::formula(Row row, Column column, std::string_view formula, const CellFormat& format,
                    std::optional<double> cached) {
    if (!usable()) return;
    const std::string text(formula);
    if (cached && std::isfinite(*cached)) {
        check(worksheet_write_formula_num(handle_, row_index(row), column, text.c_str(),
                                          format.handle_, *cached));
    } else {
        // The library's plain formula call would cache 0, which a reader could take for a real
        // result, so an empty string is cached explicitly.
        check(worksheet_write_formula_str(handle_, row_index(row), column, text.c_str(),
                                          format.handle_, ""));
    }
}

void Sheet::merged_text(Row row, Column first, Column last, std::string_view text,
                        const CellFormat& format) {
    if (!usable()) return;
    const std::string value = c_text(text);
    // The library refuses to merge a single cell, so `first` and `last` must differ; equal columns
    // would record an error and stop all later writes.
    check(worksheet_merge_range(handle_, row_index(row), first, row_index(row), last, value.c_str(),
                                format.handle_));
}

Workbook::Workbook(const std::filesystem::path& file) {
    // Zeroed options leave constant-memory mode off, so rows may be written in any order.
    lxw_workbook_options options{};
    handle_ = workbook_new_opt(file.c_str(), &options);
    if (handle_ == nullptr) throw std::bad_alloc();
}

Workbook::~Workbook() {
    // Only a workbook that was never saved still has its handle here; it is dropped without
    // writing a file.
    if (handle_ != nullptr) lxw_workbook_free(handle_);
}

CellFormat Workbook::add_format(const CellStyle& style) {
    lxw_format* format = workbook_add_format(handle_);
    if (format == nullptr) throw std::bad_alloc();
    // A string view need not end in NUL, so the name is copied first. The library keeps its own
    // copy, and this one may go out of scope.
    const std::string font(style.font);
    format_set_font_name(format, font.c_str());
    format_set_font_size(format, style.font_size);
    if (style.bold) format_set_bold(format);
    if (style.font_colour) format_set_font_color(format, *style.font_colour);
    if (style.fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, *style.fill);
    }
    if (style.border) {
        format_set_border(format, LXW_BORDER_THIN);
        format_set_border_color(format, *style.border);
    }
    if (style.centred) format_set_align(format, LXW_ALIGN_CENTER);
    if (style.wrapped) format_set_text_wrap(format);
    if (!style.num_format.empty()) {
        const std::string code(style.num_format);
        format_set_num_format(format, code.c_str());
    }
    return CellFormat(format, style);
}

Sheet Workbook::add_sheet(std::string_view name) {
    const std::string value(name);
    lxw_worksheet* sheet = nullptr;
    if (!error_) {
        // The name is checked first so that a null sheet below can only mean lack of memory. After
        // any earlier error the sheet gets a null handle, and its writes do nothing.
        const lxw_error invalid = workbook_validate_sheet_name(handle_, value.c_str());
        if (invalid != LXW_NO_ERROR) {
            error_ = lxw_strerror(invalid);
        } else {
            sheet = workbook_add_worksheet(handle_, value.c_str());
            if (sheet == nullptr) throw std::bad_alloc();
        }
    }
    return Sheet(sheet, &error_);
}

std::expected<void, std::string> Workbook::save() {
    // The handle is given up before closing, so the destructor cannot free the workbook a second
    // time, even when closing fails.
    lxw_workbook* workbook = std::exchange(handle_, nullptr);
    lxw_error error;
    {
        CNumericScope c_numbers;
        error = workbook_close(workbook);  // frees the workbook in every case
    }
    if (error != LXW_NO_ERROR) return std::unexpected(std::string(lxw_strerror(error)));
    return {};
}

}  // namespace zorv::xlsx
