/*
 * Fills the plan's columns and footings from schedule tables and passes beam tables on to
 * interpret_beam_table. One ScheduleReader serves the whole run: it indexes the plan's marks once,
 * reads each table with the mapping at the same position, and gathers the issues of all of them in
 * one list. For each row, the cells are parsed first and the plan rows with the same mark are
 * looked up afterwards, so bad text is reported even when the mark is not in the drawing. When the
 * tables are done, finish adds an error for each column or footing still without its size and
 * hands the list over.
 */
#include "cad_import/schedules.hpp"

#include <algorithm>
#include <unordered_map>

#include "cad_import/beam_schedules.hpp"
#include "cad_import/cad_text.hpp"
#include "cad_import/floors.hpp"
#include "cad_import/schedule_cells.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

std::string not_in_drawing(std::string_view mark) {
    return text::fill("«{}» في الجدول وليس في الرسمة — لم يُضف", {mark});
}

// Cleaned marks of plan rows, made once per run: schedules look every mark up.
template <class Row>
std::unordered_multimap<std::string, std::size_t> marks_of(const std::vector<Row>& rows) {
    // The values are positions in the plan vector, so the rows must keep their order and none may
    // be removed while the index is in use. A multimap is needed because the same mark can stand
    // on several rows, for instance one per floor.
    std::unordered_multimap<std::string, std::size_t> marks;
    for (std::size_t i = 0; i < rows.size(); ++i)
        marks.emplace(clean_cad_text(rows[i].mark), i);
    return marks;
}

std::vector<std::size_t> rows_of(const std::unordered_multimap<std::string, std::size_t>& marks,
                                 const std::string& mark) {
    std::vector<std::size_t> found;
    const auto [begin, end] = marks.equal_range(mark);
    for (auto it = begin; it != end; ++it)
        found.push_back(it->second);
    // Equal keys come out of an unordered map in no defined order; sorting restores plan order, so
    // results are the same on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// Holds references to the project, profile and plan, so it must not outlive them. Call read once
// per table, then finish once, since finish moves the issue list out.
class ScheduleReader {
  public:
    ScheduleReader(const model::Project& project, const Profile& profile, ImportPlan& plan)
        : project_(project), profile_(profile), plan_(plan), beam_counts_(plan.beam_counts) {
        for (const auto& [dia, weight] : project.settings.rebar)
            dias_.push_back(dia);
        column_marks_ = marks_of(plan.columns);
        footing_marks_ = marks_of(plan.footings);
    }

    void read(std::size_t index, const RawTable& table, const TableMapping& mapping) {
        // A new context per table keeps one table's unit factors from reaching the next, while the
        // pointer makes all tables write to the same issue list.
        CellContext context{dias_, {}, &issues_, index};
        column_unit_factors(context, table.cells, mapping);
        // A floor name the profile cannot map is kept as written and is then compared with the
        // plan as it stands.
        const auto mapped = map_floor(project_, profile_, table.floor);
        const std::string floor = mapped ? *mapped : table.floor;
        const auto rows = data_rows(table.cells, mapping);
        // Without a Mark column no row can be tied to an element. One error on the heading row
        // replaces a silent skip of each row.
        if (std::find(mapping.roles.begin(), mapping.roles.end(), Role::Mark) ==
            mapping.roles.end()) {
            context.record(static_cast<std::size_t>(mapping.header_row), std::nullopt,
                           Severity::Error, "حدد العمود الذي فيه رقم العنصر");
            return;
        }
        // The kind decides which reader gets the rows; a kind not listed here leaves the plan
        // untouched and gives one warning at row 0.
        if (table.kind == "COL") {
            for (const auto& row : rows)
                read_column_row(context, floor, row);
        } else if (table.kind == "FOOTING") {
            for (const auto& row : rows)
                read_footing_row(context, table.cells, row);
        } else if (table.kind == "BEAM_CONT" || table.kind == "BEAM_SIMPLE") {
            interpret_beam_table(context, plan_, profile_, beam_counts_, floor, rows,
                                 table.kind == "BEAM_CONT");
        } else {
            context.record(0, std::nullopt, Severity::Warn,
                           text::fill("نوع جدول غير معروف «{}» — تم تجاهله", {table.kind}));
        }
    }

    // Uses an empty width for columns and an empty length for footings as the sign that no
    // schedule described them. It must therefore run after the last table; earlier, elements of
    // later tables would be reported too. These issues belong to no single table, hence no_table.
    std::vector<CellIssue> finish() {
        for (const auto& column : plan_.columns)
            if (!column.width)
                issues_.push_back({no_table, 0, std::nullopt, Severity::Error,
                                   text::fill("العمود «{}» ({}) موجود في الرسمة وليس له صف في جدول "
                                              "الأعمدة",
                                              {column.mark, column.floor})});
        for (const auto& footing : plan_.footings)
            if (!footing.length)
                issues_.push_back({no_table, 0, std::nullopt, Severity::Error,
                                   text::fill("القاعدة «{}» موجودة في الرسمة وليس لها صف في جدول "
                                              "القواعد",
                                              {footing.mark})});
        return std::move(issues_);
    }

  private:
    void read_column_row(const CellContext& context, const std::string& table_floor,
                         const DataRow& row) {
        const auto* mark_cell = row.first(Role::Mark);
        if (mark_cell == nullptr) return;
        const std::string mark = clean_cad_text(mark_cell->text);
        const auto* floor_cell = row.first(Role::Floor);
        // A floor cell in the row takes precedence over the floor of the whole table, so one table
        // can cover several floors.
        const std::string floor =
            floor_cell != nullptr ? std::string(text::trim(floor_cell->text)) : table_floor;
        const auto [width, length] = section_cell(context, row);

        // Collects at most two bar groups, for main1 and main2. The counter goes up for each group
        // tried, not each one accepted: if the first is unreadable, the second is still read and
        // lands in main1, but a third is not looked at.
        std::vector<model::Bars> groups;
        std::size_t places = 0;
        if (const auto* main = row.first(Role::Main)) {
            for (const auto& group : split_bar_groups(clean_cad_text(main->text))) {
                if (places++ == 2) break;
                const auto spec = rebar_cell(context, row.row, main->col, group);
                if (!spec) continue;
                // Main bars are stored as a number of bars, so a group given by spacing alone
                // cannot be used.
                if (!spec->count) {
                    context.record(row.row, main->col, Severity::Error,
                                   text::fill("الحديد الرئيسي يحتاج عدد أسياخ: «{}»", {group}));
                    continue;
                }
                // A count of 4 with a multiplier of 2 is stored as 8 bars.
                groups.push_back({*spec->count * spec->multiplier, spec->dia});
            }
        }
        const auto* ties_cell = row.first(Role::Ties);
        std::optional<RebarSpec> ties;
        if (ties_cell != nullptr)
            ties = rebar_cell(context, row.row, ties_cell->col, ties_cell->text);

        const auto matches = match_column_rows(mark, floor);
        if (matches.empty()) {
            context.record(row.row, std::nullopt, Severity::Warn, not_in_drawing(mark));
            return;
        }
        for (const auto i : matches) {
            auto& column = plan_.columns[i];
            // The two halves of the section become the column's width and length. They are
            // assigned even when empty, so a later row for the same mark and floor replaces both,
            // while bars and ties are replaced only when the row supplies them.
            column.width = width;
            column.length = length;
            if (!groups.empty()) column.main1 = groups[0];
            if (groups.size() > 1) column.main2 = groups[1];
            if (ties) {
                // The diameter is kept even if the spacing is missing; the error is recorded for
                // each plan row matched.
                column.tie_dia = ties->dia;
                column.tie_spacing = ties->spacing;
                if (!ties->spacing)
                    context.record(row.row, ties_cell->col, Severity::Error,
                                   "الكانات تحتاج تباعد (مثل Ø10@150)");
            }
        }
    }

    // Fills every plan footing with the row's mark, on whatever floor it stands. A Size cell gives
    // the two plan dimensions, while the depth comes from its own column.
    void read_footing_row(const CellContext& context, const Cells& cells, const DataRow& row) {
        const auto* mark_cell = row.first(Role::Mark);
        if (mark_cell == nullptr) return;
        const std::string mark = clean_cad_text(mark_cell->text);
        std::optional<SectionSize> size;
        if (const auto* size_cell = row.first(Role::Size)) {
            auto section = parse_section(size_cell->text);
            if (section)
                size = *section;
            else
                context.record(row.row, size_cell->col, Severity::Error, section.error());
        }
        // A cell in the dimension's own column wins over the half taken from Size. If that cell
        // exists but cannot be read, the result is empty; it does not fall back to Size.
        const auto dimension = [&](Role role, std::optional<double> from_size) {
            if (const auto* cell = row.first(role))
                return number_cell(context, row.row, cell->col, cell->text);
            return from_size;
        };
        // The section's width serves as the footing's length and its depth as the footing's width.
        const auto length =
            dimension(Role::Length, size ? std::optional<double>(size->width) : std::nullopt);
        const auto width =
            dimension(Role::Width, size ? std::optional<double>(size->depth) : std::nullopt);
        const auto depth = dimension(Role::Depth, std::nullopt);

        // Empty means the row has no such cell. A cell that exists but fails still yields a
        // default Mesh, which counts as given in the fallbacks below and is written to the
        // footing.
        const auto mesh_of = [&](Role role) -> std::optional<model::Mesh> {
            if (const auto* cell = row.first(role))
                return mesh_cell(context, row.row, cell->col, cell->text);
            return std::nullopt;
        };
        const auto bottom = mesh_of(Role::Bottom);
        const auto bottom_l = mesh_of(Role::BottomL);
        const auto bottom_b = mesh_of(Role::BottomB);
        auto top_l = mesh_of(Role::TopL);
        auto top_b = mesh_of(Role::TopB);
        // The general Bottom mesh stands in for a direction with no cell of its own: with Bottom
        // and BottomL filled, the L direction takes BottomL and the B direction takes Bottom.
        const auto bot_l = bottom_l ? bottom_l : bottom;
        const auto bot_b = bottom_b ? bottom_b : bottom;
        // Looks for a "both layers" remark only when the row has neither top mesh, so explicit top
        // steel is not overwritten by a copy of the bottom.
        if (!top_l && !top_b) {
            static constexpr std::string_view both[] = {
                "T+B", "T&B", "B+T", "BOTH", "TOP+BOT", "TOP&BOT", "TOP+BOTTOM", "TOP&BOTTOM"};
            const auto& cells_row = cells[row.row];
            // Scans the raw row, not the filtered one, because the remark may sit in an ignored
            // column or one beyond the role list. The whole cell must match once its spaces are
            // gone: "T + B" becomes "T+B" and matches, while "T+B" inside a longer sentence does
            // not.
            for (std::size_t c = 0; c < cells_row.size(); ++c) {
                std::string t;
                for (const char ch : clean_cad_text(cells_row[c]))
                    if (ch != ' ') t += ch;
                if (std::find(std::begin(both), std::end(both), t) == std::end(both)) continue;
                top_l = bot_l;
                top_b = bot_b;
                context.record(
                    row.row, c, Severity::Note,
                    text::fill("«{}»: مكتوب «T+B» — الفرش العلوي اعتُبر مثل السفلي", {mark}));
                break;
            }
        }
        const auto matches = rows_of(footing_marks_, mark);
        if (matches.empty()) {
            context.record(row.row, std::nullopt, Severity::Warn, not_in_drawing(mark));
            return;
        }
        for (const auto i : matches) {
            auto& footing = plan_.footings[i];
            // Dimensions are overwritten even when empty; meshes are written only where the row
            // gave or implied one, so earlier values survive.
            footing.length = length;
            footing.width = width;
            footing.depth = depth;
            if (bot_l) footing.bot_l = *bot_l;
            if (bot_b) footing.bot_b = *bot_b;
            if (top_l) footing.top_l = *top_l;
            if (top_b) footing.top_b = *top_b;
        }
    }

    // The index knows only marks, so the floor is filtered afterwards; the comparison is exact,
    // with no trimming or mapping of names here.
    std::vector<std::size_t> match_column_rows(const std::string& mark, std::string_view floor) {
        auto found = rows_of(column_marks_, mark);
        std::erase_if(found, [&](std::size_t i) { return plan_.columns[i].floor != floor; });
        return found;
    }

    const model::Project& project_;
    const Profile& profile_;
    ImportPlan& plan_;
    std::vector<double> dias_;
    std::vector<CellIssue> issues_;
    std::unordered_multimap<std::string, std::size_t> column_marks_;
    std::unordered_multimap<std::string, std::size_t> footing_marks_;
    BeamCountIndex beam_counts_;
};

}  // namespace

// Walks by code point because the Arabic comma takes more than one byte in UTF-8; other characters
// are copied with all their bytes. Pieces are trimmed and empty ones dropped, so "A++B," gives "A"
// and "B", and a text of separators alone gives no groups.
std::vector<std::string> split_bar_groups(std::string_view text) {
    std::vector<std::string> groups;
    std::string piece;
    const auto close = [&] {
        const auto trimmed = text::trim(piece);
        if (!trimmed.empty()) groups.emplace_back(trimmed);
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto start = i;
        const char32_t c = text::next_code_point(text, i);
        if (c == U'+' || c == U'&' || c == U',' || c == 0x060C)
            close();
        else
            piece.append(text, start, i - start);
    }
    close();
    return groups;
}

std::vector<CellIssue> interpret_tables(const model::Project& project, const Profile& profile,
                                        ImportPlan& plan, const std::vector<RawTable>& tables,
                                        const std::vector<TableMapping>& maps) {
    ScheduleReader reader(project, profile, plan);
    // A table without a mapping at its position is left unread, as is a mapping without a table.
    const std::size_t count = std::min(tables.size(), maps.size());
    for (std::size_t i = 0; i < count; ++i)
        reader.read(i, tables[i], maps[i]);
    return reader.finish();
}

}  // namespace zorv::cad_import
