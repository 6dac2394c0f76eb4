/*
 * Builds the two CSV texts from record and table indexes alone, with no random numbers. One loop
 * deals quantity records out to six categories in a fixed pattern of twenty; a second lays out
 * schedule tables of ten rows, written one cell to a line. Both choose floors and marks with the
 * same kind of arithmetic, so the tables draw their marks from the range the records use. The
 * helpers append to the caller's string, so the order of calls is the order of the lines.
 */
#include "synthetic_export.hpp"

#include <array>
#include <string_view>

#include "text/message_fill.hpp"

namespace zorv::bench {
namespace {

// Drawing floor names: four through the profile's pairs, two that map only
// once folded (article, alef and yeh forms).
constexpr std::array<std::string_view, 6> floors = {"FOUNDATION", "BASEMENT",     "الدور الارضى",
                                                    "FIRST",      "الدور الثانى", "ROOF"};
// A multiple of the ten rows in a table: first_mark reaches 80 at most, and no table runs past
// mark 90.
constexpr std::size_t marks_per_floor = 90;

void number(std::string& out, double value) {
    text::append_shortest_plain(out, value);
}

// rest has to supply the last four of the header's thirteen columns (x, y, thickness, notes), so a
// record without them passes three commas. Nothing is quoted here; a caller that wants quotes adds
// them, as the slab notes do.
void quantity(std::string& out, std::string_view floor, std::string_view category,
              std::string_view type, std::string_view layer, std::string_view kind, double value,
              std::size_t objects, std::string_view rest) {
    out += "P1,";
    out += floor;
    out += ',';
    out += category;
    out += ',';
    out += type;
    out += ',';
    out += layer;
    out += ',';
    out += kind;
    out += ',';
    number(out, value);
    out += ",m,";
    number(out, static_cast<double>(objects));
    out += ',';
    out += rest;
    out += '\n';
}

std::string mark(char letter, std::size_t n) {
    std::string text(1, letter);
    number(text, static_cast<double>(n));
    return text;
}

// An empty text writes no line at all, so a blank cell shows only as a gap in the column numbers.
void cell(std::string& out, std::string_view floor, std::string_view kind, std::size_t row,
          std::size_t col, std::string_view text) {
    if (text.empty()) return;
    out += "P1,";
    out += floor;
    out += ',';
    out += kind;
    out += ',';
    number(out, static_cast<double>(row));
    out += ',';
    number(out, static_cast<double>(col));
    out += ',';
    out += text;
    out += '\n';
}

// The heading becomes row 0 and the data rows 1 to 10. The heading's length also sets how many
// cells of each row are written, so it must not exceed 6; padding cells beyond it are never read.
void schedule(std::string& out, std::string_view floor, std::string_view kind,
              std::initializer_list<std::string_view> heading,
              const std::array<std::array<std::string, 6>, 10>& rows) {
    std::size_t col = 0;
    for (const auto text : heading)
        cell(out, floor, kind, 0, col++, text);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < heading.size(); ++c)
            cell(out, floor, kind, r + 1, c, rows[r][c]);
}

}  // namespace

SyntheticExport synthetic_export(std::size_t records, std::size_t tables) {
    SyntheticExport out;
    auto& q = out.quantities;
    q.reserve(records * 90);
    q += "project,floor,category,type,layer,kind,value,unit,objects,x,y,thickness,notes\n";
    std::array<std::size_t, 6> made{};  // records of each category so far
    for (std::size_t i = 0; i < records; ++i) {
        const std::size_t share = i % 20;  // parts of twenty
        // Of each twenty records 8 are walls, 3 openings, 4 slabs, 2 beams, 2 columns and 1
        // footing. The branches below repeat these bounds and must change with them.
        const std::size_t category = share < 8    ? 0
                                     : share < 11 ? 1
                                     : share < 15 ? 2
                                     : share < 17 ? 3
                                     : share < 19 ? 4
                                                  : 5;
        // Counted per category because i itself would miss floors: footings come at i = 19, 39,
        // 59, where i % 6 gives just 1, 3 and 5.
        const std::size_t k = made[category]++;
        // Each category goes round the floors, and through the marks on each.
        const std::string_view floor = floors[k % floors.size()];
        // The mark moves on after a full round of floors: k = 0 to 5 give mark 1 on the six
        // floors, k = 6 gives mark 2 on the first, and k = 540 starts again at mark 1.
        const std::size_t n = (k / floors.size()) % marks_per_floor + 1;
        if (share < 8) {
            static constexpr std::array<std::string_view, 3> types = {"EXT_20", "INT_15", ""};
            quantity(q, floor, "wall", types[i % 3], "KX_WALL_EXT_25", "length",
                     2.5 + static_cast<double>(i % 17), 1 + i % 4, ",,,");
        } else if (share < 11) {
            static constexpr std::array<std::string_view, 3> types = {"D-90X210", "W120",
                                                                      "WIN150X120"};
            quantity(q, floor, i % 2 ? "door" : "window", types[i % 3], "KX_OPENING", "count",
                     static_cast<double>(1 + i % 3), 1 + i % 3, ",,,");
        } else if (share < 15) {
            static constexpr std::array<std::string_view, 4> notes = {
                "T=15|T12@200 T&B", "X: T12@150 B|Y: T10@200 BOT", "THK=200mm|T10@150",
                "T12@200-TOP|T12@200 BOT"};
            // Record 11 gives x = 4, y = 6 and an area of 24, so value and sides agree.
            const double x = 3 + static_cast<double>(i % 5), y = 4 + static_cast<double>(i % 3);
            std::string rest;
            number(rest, x);
            rest += ',';
            number(rest, y);
            rest += ",,\"";
            rest += notes[i % notes.size()];
            rest += '"';
            quantity(q, floor, "slab", mark('S', n), "KX_SLAB", "area", x * y, 1, rest);
        } else if (share < 17) {
            quantity(q, floor, "beam", mark('B', n), "KX_BEAM", "count", 1, 1, ",,,");
        } else if (share < 19) {
            // As 20 is a multiple of 4, shares 17 and 18 give counts of 2 and 3 only.
            quantity(q, floor, "col", mark('C', n), "KX_COL", "count",
                     1 + static_cast<double>(i % 4), 1, ",,,");
        } else {
            quantity(q, floor, "footing", mark('F', n), "KX_FTG", "count", 1, 1, ",,,");
        }
    }

    auto& t = out.tables;
    t.reserve(tables * 3000);
    t += "project,floor,table_kind,row,col,text\n";
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t kind = i % 4;
        const std::size_t of_kind = i / 4;
        const std::string_view floor = floors[of_kind % floors.size()];
        // Tables of one kind move on by ten marks after each round of floors: of_kind 6 is back on
        // the first floor with marks 11 to 20.
        const std::size_t first_mark = (of_kind / floors.size()) * 10 % marks_per_floor;
        // Tables of one kind and floor are told apart by their part number.
        std::string part = "#";
        number(part, static_cast<double>(of_kind + 1));
        std::array<std::array<std::string, 6>, 10> rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::size_t n = first_mark + r + 1;
            auto& row = rows[r];
            switch (kind) {
                case 0:
                    row = {mark('C', n), "300x600", "8T16", "T10@150", "", ""};
                    break;
                case 1:
                    row = {mark('F', n), "150x150", "0.6", "T12@150", "T+B", ""};
                    break;
                case 2:
                    row = {mark('B', n), "250x500", "4.5", "2T14", "3T16", "T8@200"};
                    break;
                // first_mark is a multiple of ten, so the rows with a mark carry odd numbers such
                // as B1, B3 and B5; the rows between have an empty mark cell, which cell() leaves
                // out.
                default:
                    // Two spans a beam: the second row continues the first.
                    row = {r % 2 ? std::string() : mark('B', n),
                           "250x600",
                           r % 2 ? "4" : "3",
                           "2T16",
                           r % 2 ? "3T16" : "2T16",
                           "T8@150"};
                    break;
            }
        }
        switch (kind) {
            case 0:
                // The joined name is a temporary that schedule only views; it lives until the call
                // is over.
                schedule(t, floor, "KX_TABLE_COL" + part, {"MARK", "SIZE", "MAIN", "TIES"}, rows);
                break;
            case 1:
                schedule(t, floor, "KX_TABLE_FOOTING" + part,
                         {"MARK", "SIZE", "DEPTH", "BOTTOM", "REMARK"}, rows);
                break;
            case 2:
                schedule(t, floor, "KX_TABLE_BEAM_SIMPLE" + part,
                         {"MARK", "SIZE", "LENGTH", "TOP", "BOTTOM", "STIRRUPS"}, rows);
                break;
            default:
                schedule(t, floor, "KX_TABLE_BEAM_CONT" + part,
                         {"MARK", "SIZE", "LENGTH", "TOP", "BOTTOM", "STIRRUPS"}, rows);
                break;
        }
    }
    return out;
}

}  // namespace zorv::bench
