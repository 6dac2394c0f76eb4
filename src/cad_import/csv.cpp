/*
 * Turns the text of the two CSV files into typed quantity rows and table grids. Both readers take
 * the same path: the text is cut into records, the first becomes the lower-cased header, the
 * required columns are located by name, and the later records are split into one reused field
 * list. An empty text or a missing column fails the whole read, while a bad record adds an error
 * and is passed over. One-line records are views of the caller's text, so that text has to live
 * until the reader returns; the rows and grids handed back own their strings.
 */
#include "cad_import/csv.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "cad_import/cad_text.hpp"
#include "text/case_map.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";

// A record shorter than the header reads as empty text in its missing columns, so it meets the
// same checks as a record with blank cells.
std::string_view field_at(const std::vector<std::string>& fields, std::size_t position) {
    return position < fields.size() ? std::string_view(fields[position]) : std::string_view();
}

// Reads one CSV text: the header's columns, then every later record.
struct CsvText {
    CsvRecords records;
    std::vector<std::string> header;
};

[[nodiscard]] std::expected<CsvText, std::string> open_csv(std::string_view text) {
    CsvText csv;
    csv.records = split_csv_records(text);
    // Blank records are already gone here, so a text of nothing but blank lines counts as empty
    // too.
    if (csv.records.records.empty()) return std::unexpected(std::string("الملف فارغ"));
    csv.header = normalize_header(split_csv_fields(csv.records.records.front()));
    // The result is moved out, not copied: moving the deque keeps its strings where they are, so
    // views into `joined` stay valid. A copy would leave them pointing at the old deque.
    return csv;
}

std::optional<std::size_t> find_optional(const std::vector<std::string>& header,
                                         std::string_view name) {
    // When a header name appears twice, the leftmost column is used.
    const auto at = std::find(header.begin(), header.end(), name);
    if (at == header.end()) return std::nullopt;
    return static_cast<std::size_t>(at - header.begin());
}

// An unsigned decimal with an optional plus sign and nothing else.
std::optional<std::uint64_t> read_index(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before the multiplication, because unsigned overflow would wrap without notice:
        // value * 10 + digit fits exactly when value is at most (UINT64_MAX - digit) / 10.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// A row with no cells at all also counts as empty.
bool row_is_empty(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& cell) { return cell.empty(); });
}

// Rectangular, starting at the first row and column that hold some text.
void shape_grid(std::vector<std::vector<std::string>>& cells) {
    std::size_t longest = 0;
    for (const auto& row : cells)
        longest = std::max(longest, row.size());
    // Padding comes first so that the column count below can be compared between rows of different
    // length.
    for (auto& row : cells)
        row.resize(longest);
    const auto first_full = std::find_if(cells.begin(), cells.end(),
                                         [](const auto& row) { return !row_is_empty(row); });
    // When no row holds text, first_full is the end and the grid becomes empty.
    cells.erase(cells.begin(), first_full);
    // The smallest run of leading empty cells is the number of columns to cut. Rows ["", "A"] and
    // ["", "", "B"] are padded to three cells, have runs of 1 and 2, and end as ["A", ""] and ["",
    // "B"]. Empty rows and columns after the text stay.
    std::size_t leading = longest;
    for (const auto& row : cells) {
        std::size_t empty = 0;
        while (empty < row.size() && row[empty].empty())
            ++empty;
        leading = std::min(leading, empty);
    }
    if (leading == 0 || cells.empty()) return;
    for (auto& row : cells)
        row.erase(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(leading));
}

}  // namespace

CsvRecords split_csv_records(std::string_view text) {
    while (text.starts_with(bom))
        text.remove_prefix(bom.size());
    CsvRecords out;
    std::string joined;
    bool joining = false;  // an odd number of quotes so far: the record goes on
    std::size_t quotes = 0;
    // Stores the joined text in the deque and a view of it in the list. The deque does not move
    // its elements when it grows at the end, so earlier views stay good; strings held in a vector
    // could move and break them. The clear gives the moved-from string a known state before its
    // next use.
    const auto keep_joined = [&] {
        if (!text::is_blank(joined))
            out.records.push_back(out.joined.emplace_back(std::move(joined)));
        joined.clear();
        joining = false;
    };
    std::size_t from = 0;
    while (true) {
        const auto lf = text.find('\n', from);
        std::string_view piece =
            text.substr(from, lf == std::string_view::npos ? text.npos : lf - from);
        // Dropping the carriage returns here also turns a CRLF inside quotes into the single LF
        // added on joining.
        while (piece.ends_with('\r'))
            piece.remove_suffix(1);
        // An odd count means a quote is still open at the line's end; a doubled quote adds two and
        // leaves the parity alone. The line a,"x has one quote and starts a joined record, then
        // y",b brings the total to two and closes it.
        const auto piece_quotes =
            static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '"'));
        if (joining) {
            joined += '\n';
            joined.append(piece);
            quotes += piece_quotes;
            if (quotes % 2 == 0) keep_joined();
        } else if (piece_quotes % 2 == 0) {
            if (!text::is_blank(piece)) out.records.push_back(piece);
        } else {
            joining = true;
            joined.assign(piece);
            quotes = piece_quotes;
        }
        // The check comes after the piece is handled, so a last line without a line feed is read
        // too. A text ending in a line feed yields one more empty piece, which is dropped as blank
        // unless a quote is open.
        if (lf == std::string_view::npos) break;
        from = lf + 1;
    }
    // A quote left open to the end keeps the rest of the text as one record.
    if (joining) keep_joined();
    return out;
}

std::vector<std::string> split_csv_fields(std::string_view record) {
    std::vector<std::string> fields;
    split_csv_fields(record, fields);
    return fields;
}

void split_csv_fields(std::string_view record, std::vector<std::string>& fields) {
    std::size_t count = 0;
    // Growing the list can move its strings, so a reference from an earlier call must not be used
    // after this one; `field` is reassigned on each call. Clearing instead of replacing keeps the
    // string's capacity for the next record.
    const auto next_field = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        auto& f = fields[count++];
        f.clear();
        return f;
    };
    std::string* field = &next_field();
    bool quoted = false;
    std::size_t i = 0;
    // Each pass consumes at least one character, so the loop ends. The record "a ""b"", c",d gives
    // the fields a "b", c and d: the doubled quotes become single ones, and the comma between the
    // outer quotes is text.
    while (i < record.size()) {
        const char c = record[i];
        if (quoted) {
            if (c != '"') {
                // Everything up to the next quote, commas and line feeds included.
                const auto end = std::min(record.find('"', i), record.size());
                field->append(record, i, end - i);
                i = end;
            } else if (i + 1 < record.size() && record[i + 1] == '"') {
                *field += '"';
                i += 2;
            } else {
                // Text after the closing quote is appended to the same field, so "ab"c reads as
                // abc.
                quoted = false;  // the next character is read as outside quotes
                ++i;
            }
        } else if (c == ',') {
            field = &next_field();
            ++i;
        } else if (c == '"' && field->empty()) {
            quoted = true;
            ++i;
        } else {
            // Once the field has a character, quotes are ordinary ones up to the comma.
            const auto end = std::min(record.find(',', i), record.size());
            field->append(record, i, end - i);
            i = end;
        }
    }
    // Removes fields left over from a longer record read into the same list.
    fields.resize(count);
    for (auto& f : fields) {
        const auto trimmed = text::trim(f);
        // `trimmed` is a view of `f`, so a separate string is built before `f` is overwritten.
        if (trimmed.size() != f.size()) f = std::string(trimmed);
    }
}

std::vector<std::string> normalize_header(const std::vector<std::string>& fields) {
    std::vector<std::string> names;
    names.reserve(fields.size());
    for (const auto& field : fields)
        names.push_back(text::to_lower(text::trim(field)));
    return names;
}

std::expected<std::vector<std::size_t>, std::string> find_columns(
    const std::vector<std::string>& header, const std::vector<std::string_view>& required) {
    std::vector<std::size_t> positions;
    // Positions come back in the order of `required`, not of the header; the readers rely on this
    // when they address a column by its place in their name list.
    for (const auto name : required) {
        const auto position = find_optional(header, name);
        if (!position)
            return std::unexpected(text::fill("العمود «{}» غير موجود في رأس الملف", {name}));
        positions.push_back(*position);
    }
    return positions;
}

std::optional<double> optional_positive(const std::vector<std::string>& fields, bool exists,
                                        std::size_t position) {
    if (!exists || position >= fields.size() || text::is_blank(fields[position]))
        return std::nullopt;
    const auto value = parse_finite_cad_number(fields[position]);
    // Zero, negative and unreadable numbers count as absent, and no error is recorded for them.
    if (!value || !(*value > 0)) return std::nullopt;
    return *value;
}

std::pair<std::string, std::uint32_t> parse_table_kind(std::string_view text) {
    static constexpr std::string_view prefix = "KX_TABLE_";
    const std::string upper = text::to_upper(text::trim(text));
    std::string_view rest = upper;
    while (rest.starts_with(prefix))
        rest.remove_prefix(prefix.size());
    const auto sign = rest.find('#');
    if (sign == std::string_view::npos) return {std::string(rest), 1};
    std::uint32_t part = 1;
    const auto number = read_index(text::trim(rest.substr(sign + 1)));
    // A part that is missing, unreadable, zero or too large for 32 bits falls back to 1, so
    // "kx_table_col#0" gives ("COL", 1).
    if (number && *number != 0 && *number <= UINT32_MAX) part = static_cast<std::uint32_t>(*number);
    return {std::string(text::trim(rest.substr(0, sign))), part};
}

std::expected<QuantitiesFile, std::string> read_quantities_csv(std::string_view text) {
    auto csv = open_csv(text);
    if (!csv) return std::unexpected(csv.error());
    const auto columns = find_columns(csv->header, {"project", "floor", "category", "type", "layer",
                                                    "kind", "value", "unit", "objects"});
    if (!columns) return std::unexpected(columns.error());
    const auto& col = *columns;
    const auto x_column = find_optional(csv->header, "x");
    const auto y_column = find_optional(csv->header, "y");
    const auto thickness_column = find_optional(csv->header, "thickness");
    const auto notes_column = find_optional(csv->header, "notes");

    QuantitiesFile file;
    file.rows.reserve(csv->records.records.size());
    std::vector<std::string> fields;
    for (std::size_t r = 1; r < csv->records.records.size(); ++r) {
        // The number is the record's place among the kept records, with the header as 1. Dropped
        // blank lines and line feeds inside quotes do not add to it.
        const std::uint64_t line = r + 1;
        split_csv_fields(csv->records.records[r], fields);
        // The index is a place in the required name list above, so field(5) is the kind wherever
        // that column stands in the file.
        const auto field = [&](std::size_t i) { return field_at(fields, col[i]); };
        QuantityRow row;
        // The category decides this: a check record is accepted whatever its kind column says, and
        // an unusable value becomes 0 instead of an error.
        const bool check = text::ascii_iequals(text::trim(field(2)), "check");
        const std::string kind = text::to_lower(field(5));
        if (check) {
            row.kind = MeasureKind::check;
        } else if (kind == "length") {
            row.kind = MeasureKind::length;
        } else if (kind == "area") {
            row.kind = MeasureKind::area;
        } else if (kind == "count") {
            row.kind = MeasureKind::count;
        } else {
            file.errors.push_back(
                {line, text::fill("نوع القياس «{}» غير معروف (length / area / count)", {kind})});
            continue;
        }
        const auto value = parse_finite_cad_number(field(6));
        const bool usable = value && *value >= 0;
        if (!check && !usable) {
            file.errors.push_back({line, text::fill("القيمة «{}» ليست رقماً موجباً", {field(6)})});
            continue;
        }
        row.value = usable ? *value : 0;
        const auto objects = parse_finite_cad_number(field(8));
        if (objects) {
            // The range is settled before the cast, since converting a double outside the target
            // range is undefined. 2.9 gives 2, -3 gives 0 and 5000000000 gives UINT32_MAX;
            // unreadable text leaves the default 0.
            const double whole = std::trunc(*objects);
            row.objects = whole <= 0              ? 0
                          : whole >= 4294967295.0 ? UINT32_MAX
                                                  : static_cast<std::uint32_t>(whole);
        }
        row.project = field(0);
        row.floor = field(1);
        row.category = text::to_lower(field(2));
        row.type = field(3);
        row.layer = field(4);
        row.unit = field(7);
        // The 0 is a filler for an absent column; optional_positive does not look at the position
        // then.
        row.x = optional_positive(fields, x_column.has_value(), x_column.value_or(0));
        row.y = optional_positive(fields, y_column.has_value(), y_column.value_or(0));
        row.thickness =
            optional_positive(fields, thickness_column.has_value(), thickness_column.value_or(0));
        if (notes_column) row.notes = field_at(fields, *notes_column);
        row.line = line;
        file.rows.push_back(std::move(row));
    }
    return file;
}

std::expected<TablesFile, std::string> read_tables_raw_csv(std::string_view text) {
    auto csv = open_csv(text);
    if (!csv) return std::unexpected(csv.error());
    const auto columns =
        find_columns(csv->header, {"project", "floor", "table_kind", "row", "col", "text"});
    if (!columns) return std::unexpected(columns.error());
    const auto& col = *columns;

    // The extent a table has reached, kept at the same index as the table. Rows times longest is
    // its size once padded, so the limits hold for the final grid and not just for the cells
    // given.
    struct Size {
        std::uint64_t rows = 0;
        std::uint64_t longest = 0;
    };
    TablesFile file;
    std::vector<Size> sizes;
    std::uint64_t total_cells = 0;
    std::map<std::tuple<std::string, std::string, std::string, std::uint32_t>, std::size_t> index;
    std::vector<std::string> fields;
    for (std::size_t r = 1; r < csv->records.records.size(); ++r) {
        const std::uint64_t line = r + 1;
        split_csv_fields(csv->records.records[r], fields);
        const auto field = [&](std::size_t i) { return field_at(fields, col[i]); };
        const auto row = read_index(field(3));
        const auto column = read_index(field(4));
        const auto refuse = [&] {
            file.errors.push_back(
                {line, text::fill("رقم الصف/العمود غير صحيح («{}»، «{}»)", {field(3), field(4)})});
        };
        // Checking the numbers first also bounds the arithmetic below: at most 10000 by 10000
        // cells, far from overflow.
        if (!row || !column || *row > max_grid_index || *column > max_grid_index) {
            refuse();
            continue;
        }
        auto [kind, part] = parse_table_kind(field(2));
        auto key =
            std::make_tuple(std::string(field(0)), std::string(field(1)), std::move(kind), part);
        const auto found = index.find(key);
        const Size old = found == index.end() ? Size{} : sizes[found->second];
        const Size grown{std::max(old.rows, *row + 1), std::max(old.longest, *column + 1)};
        const std::uint64_t cells = grown.rows * grown.longest;
        // The table's old size is taken out before its new one goes in. With 100 cells in total, a
        // 3 by 4 table that gets a cell at row 5, column 1 grows to 6 by 4, and the total becomes
        // 100 - 12 + 24 = 112.
        const std::uint64_t total = total_cells - old.rows * old.longest + cells;
        // Refusing happens before anything is allocated or stored, so a refused record neither
        // grows a table nor creates an empty one.
        if (cells > max_table_cells || total > max_total_cells) {
            refuse();
            continue;
        }
        std::size_t t = 0;
        if (found == index.end()) {
            t = file.tables.size();
            auto& table = file.tables.emplace_back();
            // The names are copied out of the key before it is moved into the index.
            table.project = std::get<0>(key);
            table.floor = std::get<1>(key);
            table.kind = std::get<2>(key);
            table.part = part;
            sizes.emplace_back();
            index.emplace(std::move(key), t);
        } else {
            t = found->second;
        }
        sizes[t] = grown;
        total_cells = total;
        auto& grid = file.tables[t].cells;
        if (grid.size() <= *row) grid.resize(*row + 1);
        auto& cells_row = grid[*row];
        if (cells_row.size() <= *column) cells_row.resize(*column + 1);
        // A later record for the same cell replaces the earlier text.
        cells_row[*column] = field(5);
    }
    // Shaping waits until all records are in, because cutting leading rows or columns earlier
    // would shift the numbers later records refer to.
    for (auto& table : file.tables)
        shape_grid(table.cells);
    return file;
}

}  // namespace zorv::cad_import
