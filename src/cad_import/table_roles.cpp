/*
 * Works out which rows of a schedule table hold headings and which role each column has. A heading
 * goes through clean_cad_text and a list of ordered word rules, and its role is kept if the
 * table's kind admits it; a template's own pair for the heading comes before those rules.
 * guess_mapping finds the heading rows, gets a first set of roles from mapping_roles, and then
 * corrects it for floors side by side and for a size split over two columns. Each correction works
 * on the roles the previous one left, so their order matters. resolve_mappings makes this guess
 * where the input gives no mapping.
 */
#include "cad_import/table_roles.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "cad_import/cad_text.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

using Words = std::vector<std::string_view>;

std::string_view cell_at(const std::vector<std::string>& row, std::size_t column) {
    // Rows can differ in length, so a column past the end of a row reads as empty text. The view
    // points into the row and is valid only as long as the row is.
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

// A plain substring search: "BOT" also finds "BOTTOM". Single letters such as B or L go through
// has_word instead, because they occur inside many other words.
bool has_any(std::string_view t, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::string_view part) {
        return t.find(part) != std::string_view::npos;
    });
}

bool has_word(const Words& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The words are views into `t`, so the text behind it must outlive them and stay unchanged. A run
// of spaces gives no empty words.
Words split_words(std::string_view t) {
    Words words;
    std::size_t start = std::string_view::npos;
    // Goes one step past the last character so that a word ending with the text is pushed too; the
    // size test must come before t[i] is read.
    for (std::size_t i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == ' ') {
            if (start != std::string_view::npos) words.push_back(t.substr(start, i - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
    }
    return words;
}

// The rules in order; the first that matches decides. No role: nullopt.
std::optional<Role> heading_rule(std::string_view k, std::string_view t, const Words& words,
                                 bool& final_none) {
    const bool footing = k == "FOOTING";
    // Has to precede the looser tests below: "رقم البحر" also contains "رقم", which gives Mark,
    // and "البحر", which gives Length.
    if (has_any(t, {"SPAN", "رقم البحر"})) return Role::Span;
    if (has_any(t, {"FLOOR", "LEVEL", "الدور", "المنسوب"})) return Role::Floor;
    // NO counts only when it is the whole heading. header_role has already turned full stops into
    // spaces, so "NO." qualifies and "COL NO" does not.
    if (has_any(t, {"NOS", "QTY", "COUNT", "عدد"}) || (words.size() == 1 && words[0] == "NO"))
        return Role::Count;
    // Stops here with no role, so that "SIZE NOTE" is not taken for a size further down.
    if (has_any(t, {"REMARK", "NOTE", "ملاحظ"})) {
        final_none = true;
        return std::nullopt;
    }
    if (has_any(t, {"MARK", "TYPE", "REF"}) || has_word(words, "ID") ||
        has_any(t, {"الرمز", "رقم", "النوع"}))
        return Role::Mark;
    if (has_any(t, {"STIRRUP", "TIES", "LINK", "كانات"})) return Role::Ties;
    const bool top = has_any(t, {"TOP", "علوي"});
    // Stands before the plain TOP and BOT rules, which would take "EXTRA TOP", and before the
    // short X test, which the five bytes of "EXTRA" would pass. Without a top word an extra
    // heading counts as bottom.
    if (has_any(t, {"EXTRA", "ADD", "إضافي"})) {
        if (top && has_any(t, {"START", "FIRST", "الأولى"})) return Role::ExtraTopStart;
        return top ? Role::ExtraTop : Role::ExtraBottom;
    }
    // The X test is limited to headings of at most five bytes: "B X D" passes, "MAX LOAD" does
    // not.
    if (has_any(t, {"SIZE", "SECTION", "DIM", "القطاع", "المقاس", "الأبعاد"}) ||
        (has_any(t, {"X"}) && t.size() < 6))
        return Role::Size;
    // On a footing, a bare SHORT or LONG stands for a direction of the bottom bars. LONG wins if
    // both occur.
    if (footing && !has_any(t, {"TOP", "BOT"}) && has_any(t, {"SHORT", "LONG"}))
        return has_any(t, {"LONG"}) ? Role::BottomL : Role::BottomB;
    if (top) {
        if (!footing) return Role::Top;
        // Footings admit no plain Top, so a top heading without a direction becomes TopL.
        return has_any(t, {"SHORT", "عرض"}) || has_word(words, "B") ? Role::TopB : Role::TopL;
    }
    if (has_any(t, {"BOT", "سفلي"})) {
        if (!footing) return Role::Bottom;
        if (has_any(t, {"LONG", "طول"}) || has_word(words, "L")) return Role::BottomL;
        if (has_any(t, {"SHORT", "عرض"}) || has_word(words, "B")) return Role::BottomB;
        return Role::Bottom;
    }
    // Beam tables do not admit Main, so for them header_role turns this answer into no role.
    if (has_any(t, {"MAIN", "VERT", "REINF", "رئيسي", "تسليح", "حديد"}))
        return footing ? Role::Bottom : Role::Main;
    if (has_any(t, {"WIDTH", "العرض"}) || has_word(words, "B") || has_word(words, "W"))
        return Role::Width;
    if (has_any(t, {"DEPTH", "THICK", "العمق", "السمك", "السُمك", "الارتفاع"}) ||
        has_word(words, "H") || has_word(words, "D"))
        return Role::Depth;
    // In a COL table HEIGHT is not a depth of the section; alone it falls through to no role.
    if (has_any(t, {"HEIGHT"}) && k != "COL") return Role::Depth;
    if (has_any(t, {"LENGTH", "LENGHT", "LENTH", "LENGTN", "الطول", "البحر"}) ||
        has_word(words, "L"))
        return Role::Length;
    return std::nullopt;
}

bool is_digit_char(char32_t c) {
    // Accepts ASCII digits and the Arabic-Indic digits U+0660 to U+0669, so numbers in either
    // script mark a row as data.
    return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669);
}

bool has_digit(std::string_view text) {
    // next_code_point advances `i` itself, which is why the loop header has no step.
    for (std::size_t i = 0; i < text.size();)
        if (is_digit_char(text::next_code_point(text, i))) return true;
    return false;
}

bool row_has_text(const std::vector<std::string>& row) {
    return std::any_of(row.begin(), row.end(),
                       [](const std::string& c) { return !text::is_blank(c); });
}

bool is_size_or_width(Role role) {
    return role == Role::Size || role == Role::Width;
}

}  // namespace

// Blank text leaves nothing to loop over and counts as empty. Only the ends are trimmed, so "--"
// is empty but "- -" is not: the space inside it is no dash.
bool is_empty_cell(std::string_view text) {
    const auto trimmed = text::trim(text);
    for (std::size_t i = 0; i < trimmed.size();) {
        const char32_t c = text::next_code_point(trimmed, i);
        if (c != U'-' && c != U'_' && c != 0x2013 && c != 0x2014) return false;
    }
    return true;
}

std::span<const Role> roles_for_kind(std::string_view kind) {
    using enum Role;
    // These arrays are static because the returned span merely points at them.
    static constexpr Role col[] = {Ignore, Mark, Floor, Count, Size, Width, Depth, Main, Ties};
    static constexpr Role footing[] = {Ignore, Mark,   Count,   Size,    Width, Depth,
                                       Length, Bottom, BottomL, BottomB, TopL,  TopB};
    static constexpr Role simple[] = {Ignore, Mark, Floor,  Count,    Size,        Width, Depth,
                                      Length, Top,  Bottom, ExtraTop, ExtraBottom, Ties};
    static constexpr Role continuous[] = {Ignore,   Mark,          Floor,       Span, Size,
                                          Width,    Depth,         Length,      Top,  Bottom,
                                          ExtraTop, ExtraTopStart, ExtraBottom, Ties};
    static constexpr Role other[] = {Ignore};
    if (kind == "COL") return col;
    if (kind == "FOOTING") return footing;
    if (kind == "BEAM_SIMPLE") return simple;
    if (kind == "BEAM_CONT") return continuous;
    return other;
}

std::optional<Role> header_role(std::string_view kind, std::string_view heading) {
    std::string t = clean_cad_text(heading);
    // Must run before the split, since the words are views into `t`. It lets brackets and dots
    // separate words: "B(M)" becomes "B M ", and its word B gives Width.
    for (char& c : t)
        if (c == '(' || c == ')' || c == '.' || c == ':') c = ' ';
    const Words words = split_words(t);
    bool final_none = false;
    const auto role = heading_rule(kind, t, words, final_none);
    // The rules know little of the table's kind and can name a role it has no place for, such as
    // Span in a COL table. Such a role is dropped here.
    const auto admitted = roles_for_kind(kind);
    if (!role || std::find(admitted.begin(), admitted.end(), *role) == admitted.end())
        return std::nullopt;
    return role;
}

std::optional<Role> cell_role(const TableTemplate* table_template, std::string_view kind,
                              std::string_view heading) {
    if (table_template != nullptr) {
        const std::string cleaned = clean_cad_text(heading);
        // The first pair with the same cleaned text wins. A pair that says Ignore is still an
        // answer: guess_mapping counts it as a recognised heading, and mapping_roles does not go
        // on to the header above.
        for (const auto& [text, role] : table_template->roles)
            if (clean_cad_text(text) == cleaned) return role;
    }
    return header_role(kind, heading);
}

bool is_floor_word(const std::vector<std::string>& row, std::size_t column) {
    if (column >= row.size()) return false;
    const std::string t = clean_cad_text(row[column]);
    return has_any(t, {"FLOOR", "FOUNDATION", "NECK", "BASEMENT", "ROOF", "GROUND", "LEVEL",
                       "الدور", "رقاب", "الأرضي", "أرضي", "السطح", "السرداب", "الأول", "الثاني"});
}

std::optional<Role> infer_column_role(const Cells& cells, std::size_t column, std::size_t first) {
    std::size_t sections = 0, unreadable = 0, spacings = 0, bars = 0;
    for (std::size_t r = first; r < cells.size(); ++r) {
        if (column >= cells[r].size()) continue;
        const auto text = text::trim(cells[r][column]);
        if (is_empty_cell(text)) continue;
        // Tried first, so a cell that would also parse as bars counts as a section.
        if (parse_section(text)) {
            ++sections;
        } else if (const auto spec = parse_rebar(text); !spec) {
            ++unreadable;
        } else if (spec->spacing) {
            ++spacings;
        } else {
            ++bars;
        }
    }
    const std::size_t most = std::max({sections, bars, spacings});
    // Unreadable cells may equal the largest class but not exceed it: 3 sections with 3 unreadable
    // cells give Size, with 4 they give no role.
    if (most == 0 || most < unreadable) return std::nullopt;
    // Equal counts favour Size, then Main: 2 bar cells and 2 spacing cells give Main.
    if (sections == most) return Role::Size;
    if (bars == most) return Role::Main;
    return Role::Ties;
}

// Returns one role for each cell of the header row. The sub-heading is asked first, and the header
// above it only where that is blank or unknown: in a footing table "BOTTOM" over "SHORT" gives
// BottomB, not Bottom.
std::vector<Role> mapping_roles(const Cells& cells, std::string_view kind,
                                const TableTemplate* table_template, std::size_t header,
                                std::optional<std::size_t> sub) {
    std::vector<Role> roles;
    if (header >= cells.size()) return roles;
    const auto& row = cells[header];
    for (std::size_t c = 0; c < row.size(); ++c) {
        std::optional<Role> role;
        if (sub && *sub < cells.size()) {
            const auto sub_text = cell_at(cells[*sub], c);
            if (!text::is_blank(sub_text)) role = cell_role(table_template, kind, sub_text);
        }
        if (!role) role = cell_role(table_template, kind, row[c]);
        roles.push_back(role.value_or(Role::Ignore));
    }
    return roles;
}

TableMapping guess_mapping(const RawTable& table, const std::vector<TableTemplate>& templates,
                           const FloorTest& same_floor) {
    const Cells& cells = table.cells;
    const std::string_view kind = table.kind;
    const TableTemplate* table_template = nullptr;
    for (const auto& candidate : templates) {
        if (candidate.kind == kind) {
            table_template = &candidate;
            break;
        }
    }

    // Stays 0 if no row qualifies, so the first row then serves as the header.
    std::size_t header = 0;
    std::size_t candidates = 0;
    for (std::size_t r = 0; r < cells.size() && candidates < 8; ++r) {
        if (!row_has_text(cells[r])) continue;
        ++candidates;
        std::size_t recognised = 0;
        for (const auto& cell : cells[r])
            if (!text::is_blank(cell) && cell_role(table_template, kind, cell)) ++recognised;
        // One recognised cell is not enough, because a title can hit a rule by chance: "BEAM TYPE"
        // reads as Mark.
        if (recognised >= 2) {
            header = r;
            break;
        }
    }

    std::optional<std::size_t> sub;
    // Only the first row with text below the header is considered. Without a digit in any cell it
    // is a second heading row; otherwise the data starts there.
    for (std::size_t r = header + 1; r < cells.size(); ++r) {
        if (!row_has_text(cells[r])) continue;
        if (std::none_of(cells[r].begin(), cells[r].end(),
                         [](const std::string& cell) { return has_digit(cell); }))
            sub = r;
        break;
    }

    std::vector<Role> roles = mapping_roles(cells, kind, table_template, header, sub);
    const auto role_is = [&](std::size_t c, std::initializer_list<Role> set) {
        return std::find(set.begin(), set.end(), roles[c]) != set.end();
    };

    // Column schedules written side by side per floor.
    const bool has_section = std::any_of(roles.begin(), roles.end(), [](Role r) {
        return r == Role::Size || r == Role::Width || r == Role::Main;
    });
    // Here floor names stand where size and bar headings would be, so the roles are inferred from
    // the data cells instead.
    if (kind == "COL" && !has_section && header < cells.size()) {
        std::vector<std::size_t> floors;
        for (std::size_t c = 0; c < roles.size(); ++c)
            if (is_floor_word(cells[header], c)) floors.push_back(c);
        if (floors.size() >= 2) {
            const std::size_t first_data = (sub ? *sub : header) + 1;
            std::vector<std::pair<std::size_t, Role>> inferred;
            for (std::size_t c = 0; c < roles.size(); ++c) {
                if (roles[c] == Role::Mark) continue;
                if (const auto role = infer_column_role(cells, c, first_data))
                    inferred.emplace_back(c, *role);
            }
            // Each floor must own equally many inferred columns, counted from the left. With 2
            // floors and 6 columns each has 3, and the second floor (k = 1) takes entries 3 to 5.
            // An uneven count leaves the roles untouched.
            if (!inferred.empty() && inferred.size() % floors.size() == 0) {
                const std::size_t each = inferred.size() / floors.size();
                std::optional<std::size_t> chosen;
                for (std::size_t k = 0; k < floors.size() && !chosen; ++k)
                    if (same_floor(text::trim(cells[header][floors[k]]))) chosen = k;
                // Everything but Mark is cleared first, so no other floor's column keeps a role.
                // If no floor matches, only the Mark columns remain.
                for (auto& role : roles)
                    if (role != Role::Mark) role = Role::Ignore;
                if (chosen)
                    for (std::size_t i = *chosen * each; i < *chosen * each + each; ++i)
                        roles[inferred[i].first] = inferred[i].second;
            }
        }
    }

    // Several schedules side by side: keep the group of this floor.
    std::vector<std::size_t> starts;
    // A group starts at a Size or Width column whose left neighbour is neither. Size, Main, Size,
    // Main gives starts 0 and 2.
    for (std::size_t c = 0; c < roles.size(); ++c)
        if (is_size_or_width(roles[c]) && (c == 0 || !is_size_or_width(roles[c - 1])))
            starts.push_back(c);
    if (starts.size() >= 2) {
        struct Group {
            std::size_t first;
            std::size_t last;
        };
        std::vector<Group> groups;
        for (const auto start : starts) {
            // The group reaches to the first Main, Top or Bottom column from here on; without one
            // it is this column alone.
            std::size_t last = start;
            for (std::size_t c = start; c < roles.size(); ++c) {
                if (role_is(c, {Role::Main, Role::Top, Role::Bottom})) {
                    last = c;
                    break;
                }
            }
            groups.push_back({start, last});
        }
        // The first group is kept if no group's headings match the floor.
        std::size_t chosen = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // A floor name can be spread over cells, so they are tested together: "GROUND" and
            // "FLOOR" as "GROUND FLOOR".
            std::string joined;
            if (header < cells.size()) {
                for (std::size_t c = groups[g].first; c <= groups[g].last; ++c) {
                    const auto cell = text::trim(cell_at(cells[header], c));
                    if (cell.empty()) continue;
                    if (!joined.empty()) joined += ' ';
                    joined += cell;
                }
            }
            if (same_floor(joined)) {
                chosen = g;
                break;
            }
        }
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (g != chosen)
                for (std::size_t c = groups[g].first; c <= groups[g].last; ++c)
                    roles[c] = Role::Ignore;
    }

    // A size heading over two columns of plain numbers: width and depth.
    const std::size_t last_heading = sub ? *sub : header;
    std::optional<std::size_t> data;
    for (std::size_t r = last_heading + 1; r < cells.size(); ++r) {
        if (std::any_of(cells[r].begin(), cells[r].end(),
                        [](const std::string& cell) { return !is_empty_cell(cell); })) {
            data = r;
            break;
        }
    }
    if (data) {
        const auto& data_row = cells[*data];
        const auto& heading_row = last_heading < cells.size() ? cells[last_heading] : cells[*data];
        // Written as j + 1 < size because size - 1 would wrap round for an empty list.
        for (std::size_t j = 0; j + 1 < roles.size(); ++j) {
            if (roles[j] != Role::Size || roles[j + 1] != Role::Ignore) continue;
            if (!text::trim(cell_at(heading_row, j + 1)).empty()) continue;
            if (j + 1 >= data_row.size()) continue;
            // The first data row decides. With "300" under "SIZE" and "600" under the blank
            // heading beside it, the columns become Width and Depth; if either is not a number,
            // Size stays.
            if (parse_finite_cad_number(data_row[j]) && parse_finite_cad_number(data_row[j + 1])) {
                roles[j] = Role::Width;
                roles[j + 1] = Role::Depth;
            }
        }
    }

    TableMapping mapping;
    mapping.header_row = header;
    if (sub) mapping.sub_row = *sub;
    mapping.roles = std::move(roles);
    return mapping;
}

std::vector<TableMapping> resolve_mappings(const std::vector<RawTable>& tables,
                                           const std::vector<TableMapping>& maps,
                                           const std::vector<TableTemplate>& templates,
                                           const model::Project& project, const Profile& profile) {
    std::vector<TableMapping> result;
    result.reserve(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // Mappings belong to tables by position. A given one is taken as it stands, and surplus
        // ones have no effect.
        if (i < maps.size()) {
            result.push_back(maps[i]);
            continue;
        }
        // Made anew for each table, because the test is bound to that table's floor.
        const auto same_floor =
            same_project_floor(map_floor(project, profile, tables[i].floor), project, profile);
        result.push_back(guess_mapping(tables[i], templates, same_floor));
    }
    return result;
}

}  // namespace zorv::cad_import
