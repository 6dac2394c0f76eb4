/*
 * Turns the measured rows of a drawing into an import plan: walls, openings, slabs, columns,
 * footings and beam counts, with the issues a user has to look at. Outside the check records, a
 * row first gets its project floor and then goes by category to one builder. A builder appends its
 * draft even when values are missing and ties its issues to it by list index. Floor heights and
 * profile defaults fill in what the drawing lacks. Missing slab thicknesses and unmarked
 * reinforcement are counted per floor, and finish, which must come last, turns them into summary
 * issues and moves the plan out.
 */
#include "cad_import/drawing_rows.hpp"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "cad_import/cad_text.hpp"
#include "cad_import/floors.hpp"
#include "cad_import/slab_text.hpp"
#include "json/number_form.hpp"
#include "model/settings.hpp"
#include "text/case_map.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

using model::Project;

std::string upper_trimmed(std::string_view text) {
    return text::to_upper(text::trim(text));
}

std::string count_text(std::uint64_t value) {
    std::string out;
    json::append_unsigned(out, value);
    return out;
}

// A per-floor counter, floors in order of first appearance.
void count_on(std::vector<std::pair<std::string, std::uint64_t>>& counter,
              const std::string& floor) {
    // The linear search keeps the floors in order of appearance, which is also the order of the
    // summary issues.
    for (auto& [name, count] : counter) {
        if (name == floor) {
            ++count;
            return;
        }
    }
    counter.emplace_back(floor, 1);
}

const model::FloorData* floor_data_of(const Project& project, std::string_view floor) {
    for (const auto& data : project.info.floor_data)
        if (data.floor == floor) return &data;
    return nullptr;
}

// Empty both when the project has no data for the floor and when the data has no height; callers
// treat the two alike.
std::optional<double> floor_height(const Project& project, std::string_view floor) {
    const auto* data = floor_data_of(project, floor);
    return data != nullptr ? data->height : std::nullopt;
}

// The value is the length of one drawing unit in metres, so 0.001 stands for millimetres. The
// tolerance absorbs rounding in the parsed number, and other sizes show as a question mark.
std::string_view unit_word(double value) {
    if (std::abs(value - 0.001) < 1e-9) return "مم";
    if (std::abs(value - 0.01) < 1e-9) return "سم";
    if (std::abs(value - 1) < 1e-9) return "م";
    return "؟";
}

bool is_cut(char c, bool at_hyphen) {
    return c == ' ' || c == '(' || c == ')' || c == '_' || (at_hyphen && c == '-');
}

std::vector<std::string_view> cut_pieces(std::string_view text, bool at_hyphen) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last piece is stored too. Neighbouring
    // separators give empty pieces, and an empty text gives one; the pieces are views of `text`.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || is_cut(text[i], at_hyphen)) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A width written after a short code, as in W120 or D-90: centimetres from
// 40 to 400, millimetres above that up to 4000.
std::optional<double> width_from_code(std::string_view name) {
    // The hyphen is not a separator here, because the code and its number must stay in one piece
    // for D-90 to be read.
    for (const auto piece : cut_pieces(name, false)) {
        if (piece.empty()) continue;
        std::size_t letters = 0;
        while (letters < piece.size() && is_ascii_letter(piece[letters]))
            ++letters;
        // The number needs one to three letters before it, so a bare 90 or DOOR90 is passed over.
        if (letters < 1 || letters > 3) continue;
        std::string_view rest = piece.substr(letters);
        while (rest.starts_with('-'))
            rest.remove_prefix(1);
        const auto v = read_decimal(rest);
        if (!v) continue;
        // Both ranges come out in metres: W120 gives 1.2 and W1200 also gives 1.2. A number below
        // 40 is no width, and the search goes on: W2_D90 skips the 2 and gives 0.9.
        if (*v >= 40 && *v <= 400) return *v / 100;
        if (*v > 400 && *v <= 4000) return *v / 1000;
    }
    return std::nullopt;
}

class DrawingMapper {
  public:
    // Project and profile are held by reference and must outlive the mapper. wall_codes_ is filled
    // in the order of profile.wall_types, so a match at one index is valid for both lists.
    DrawingMapper(const Project& project, const Profile& profile)
        : project_(project), profile_(profile) {
        for (const auto& [code, block] : profile.wall_types)
            wall_codes_.push_back(upper_trimmed(code));
    }

    void add(const QuantityRow& row) {
        // Check records leave before the floor is worked out, so they neither add a floor to the
        // plan nor raise the unknown floor error.
        if (row.category == "check") {
            add_check(row);
            return;
        }
        // This runs before the kind is tested, so a row refused for its kind still registers its
        // floor.
        const std::string floor = project_floor(row);
        const std::string tag = cad_source_tag(floor);
        if (row.category == "wall") {
            // kind_is records the error itself, so a false answer simply ends the row.
            if (kind_is(row, MeasureKind::length, "length")) add_wall(row, floor, tag);
        } else if (row.category == "door" || row.category == "window") {
            if (kind_is(row, MeasureKind::count, "count")) add_opening(row, floor, tag);
        } else if (row.category == "slab") {
            if (kind_is(row, MeasureKind::area, "area")) add_slab(row, floor, tag);
        } else if (row.category == "beam") {
            if (kind_is(row, MeasureKind::count, "count"))
                plan_.beam_counts.push_back(
                    {floor, std::string(text::trim(row.type)), row.value, row.line});
        } else if (row.category == "col" || row.category == "column") {
            if (kind_is(row, MeasureKind::count, "count")) add_column(row, floor, tag);
        } else if (row.category == "footing") {
            if (kind_is(row, MeasureKind::count, "count")) add_footing(row, tag);
        } else {
            issue("file", std::nullopt, "category", Severity::Warn,
                  text::fill("تصنيف غير معروف «{}» — تم تجاهل السطر", {row.category}), row.line);
        }
    }

    // Room for the rows of each table, so a large drawing fills its lists
    // without moving them.
    void reserve(const std::vector<QuantityRow>& rows) {
        // Counting by category includes rows later refused for their kind, so the counts are upper
        // bounds for the lists. Adding a bool adds 0 or 1.
        std::size_t walls = 0, openings = 0, slabs = 0, beams = 0, columns = 0, footings = 0;
        for (const auto& row : rows) {
            const auto& c = row.category;
            walls += c == "wall";
            openings += c == "door" || c == "window";
            slabs += c == "slab";
            beams += c == "beam";
            columns += c == "col" || c == "column";
            footings += c == "footing";
        }
        plan_.blockwork.reserve(walls);
        plan_.openings.reserve(openings);
        plan_.slabs.reserve(slabs);
        plan_.beam_counts.reserve(beams);
        plan_.columns.reserve(columns);
        plan_.footings.reserve(footings);
        // Openings, columns and footings raise at least one issue for each accepted row, so this
        // is a starting size and the list may still grow.
        plan_.issues.reserve(openings + columns + footings);
    }

    ImportPlan finish() {
        for (const auto& [floor, panels] : no_thickness_)
            issue("slabs", std::nullopt, "thickness", Severity::Warn,
                  text::fill("دور «{}»: {} باكية من غير سُمك مكتوب داخلها — اعتُبرت {} سم (من "
                             "إعدادات الاستيراد). غيّر السُمك لو اللوحة بتقول غير كده",
                             {floor, count_text(panels), format_cad_number(profile_.slab_t * 100)}),
                  0);
        for (const auto& [floor, panels] : unmarked_)
            issue("slabs", std::nullopt, "bot_x", Severity::Note,
                  text::fill("دور «{}»: فرش {} باكية مكتوب على المسقط من غير «علوي/سفلي» — "
                             "اعتُبر الفرش السفلي",
                             {floor, count_text(panels)}),
                  0);
        // plan_ is a member, so without the explicit move it would be copied. The mapper has no
        // usable plan afterwards.
        return std::move(plan_);
    }

  private:
    // `row` is the index in the list named by `sheet`, and is empty for issues about the whole
    // file or floor; `line` is the record number from the CSV.
    void issue(std::string_view sheet, std::optional<std::uint64_t> row, std::string_view field,
               Severity sev, std::string message, std::uint64_t line) {
        plan_.issues.push_back(
            {std::string(sheet), row, std::string(field), sev, std::move(message), line});
    }

    // A drawing floor name: its project floor and its upper-cased form,
    // worked out once per name.
    struct FloorName {
        std::optional<std::string> mapped;
        std::string upper;
    };

    // The cache key is the drawing name exactly as written, so spellings that differ in case or
    // spaces get separate entries with the same `upper`.
    const FloorName& floor_name(const std::string& name) {
        auto found = floor_cache_.find(name);
        if (found == floor_cache_.end())
            found = floor_cache_
                        .emplace(name, FloorName{map_floor(project_, profile_, name),
                                                 upper_trimmed(name)})
                        .first;
        // References to unordered_map elements survive later insertions, so callers may hold this
        // one while other names are added.
        return found->second;
    }

    // The row's project floor, with the two floor checks.
    std::string project_floor(const QuantityRow& row) {
        const auto& name = floor_name(row.floor);
        const auto& mapped = name.mapped;
        std::string floor;
        if (mapped) {
            floor = *mapped;
        } else {
            // An unknown floor keeps its own trimmed name, so its quantities still reach the plan
            // beside the error. The error is repeated for each such row.
            floor = text::trim(row.floor);
            issue("file", std::nullopt, "floor", Severity::Error,
                  text::fill("الدور «{}» غير معروف — اربطه بدور من أدوار المشروع", {row.floor}),
                  row.line);
        }
        // The set keeps plan_.floors free of duplicates while the list holds the order of first
        // appearance.
        if (!known_floors_.contains(floor)) {
            known_floors_.emplace(floor);
            plan_.floors.push_back(floor);
        }
        // Two drawing floors on one project floor: the register keeps the
        // first drawing name of each floor and how many pairs it holds.
        auto [entry, inserted] = register_.try_emplace(floor, name.upper, 1);
        // Names are compared upper-cased, so gf and GF are one drawing floor. If GF and GROUND
        // both map to one floor, the first GF row stores GF with 1, and the first GROUND row
        // raises the count to 2 and reports it. Later GROUND rows raise it further, so the error
        // appears once per project floor.
        if (!inserted && entry->second.first != name.upper) {
            if (++entry->second.second == 2)
                issue("file", std::nullopt, "floor", Severity::Error,
                      text::fill("الدوران «{}» و«{}» في الملف كلاهما = «{}» — ستُحسب كمياته مرتين؛ "
                                 "احذف أحدهما من الملف أو صحح الربط",
                                 {entry->second.first, text::trim(row.floor), floor}),
                      row.line);
        }
        return floor;
    }

    bool kind_is(const QuantityRow& row, MeasureKind kind, std::string_view word) {
        if (row.kind == kind) return true;
        // Rows of kind check belong to the check category and have already left in add, so the
        // last case stands for count.
        const std::string_view name = row.kind == MeasureKind::length ? "Length"
                                      : row.kind == MeasureKind::area ? "Area"
                                                                      : "Count";
        issue(
            "file", std::nullopt, "kind", Severity::Error,
            text::fill("«{}» يجب أن يكون {} وليس {} — تم تجاهل السطر", {row.category, word, name}),
            row.line);
        return false;
    }

    void add_check(const QuantityRow& row) {
        const std::string type = upper_trimmed(row.type);
        const auto floor = text::trim(row.floor);
        const auto layer = text::trim(row.layer);
        if (type == "SLAB_PERIM") {
            // A perimeter on an unknown floor is dropped without an issue, as there is no project
            // floor to total it under.
            const auto& mapped = floor_name(row.floor).mapped;
            if (!mapped) return;
            // Several perimeter records for one floor add up, including those from different
            // drawing floors mapped to it.
            for (auto& [name, perimeter] : plan_.slab_perimeter) {
                if (name == *mapped) {
                    perimeter += row.value;
                    return;
                }
            }
            plan_.slab_perimeter.emplace_back(*mapped, row.value);
        } else if (type == "EXPORT_INFO") {
            // In this record the value field carries the drawing unit, not a measured quantity.
            issue("file", std::nullopt, "check", Severity::Note,
                  text::fill("تصدير الدور «{}» من الرسمة: {} — وحدة الرسم: {}",
                             {floor, layer, unit_word(row.value)}),
                  row.line);
        } else if (type == "DOUBLE_WALL") {
            issue("blockwork", std::nullopt, "check", Severity::Warn,
                  text::fill(
                      "الدور «{}»: الحائط {} مرسوم بخطين في {} موضعاً — حُسب مرة واحدة (حُذف "
                      "{} م من الطول). راجع الرسمة.",
                      {floor, layer, format_cad_number(row.objects), format_cad_number(row.value)}),
                  row.line);
        } else if (type == "UNIT_TOO_BIG" || type == "UNIT_TOO_SMALL") {
            issue("file", std::nullopt, "check", Severity::Error,
                  text::fill("الدور «{}»: الأطوال غير منطقية (متوسط {} م) — غالباً اختيرت وحدة رسم "
                             "خاطئة في KXEXPORT. أعد التصدير بالوحدة الصحيحة.",
                             {floor, format_cad_number(row.value)}),
                  row.line);
        } else {
            // Check types not handled above are passed on as a note with their text, so they are
            // not lost.
            issue("file", std::nullopt, "check", Severity::Note,
                  text::fill("ملاحظة من الأوتوكاد: {} {}", {type, layer}), row.line);
        }
    }

    void add_wall(const QuantityRow& row, const std::string& floor, const std::string& tag) {
        // Taken before the wall is appended, so it is the index the wall will have. Returning
        // early after raising an issue would leave that issue pointing at another wall or at none.
        const std::uint64_t index = plan_.blockwork.size();
        std::string_view code_text = row.type;
        if (text::is_blank(code_text)) {
            // Without a type, the code comes from the layer name: KX_WALL_B20 gives B20. The 8 is
            // the length of the prefix and must change with it.
            code_text = row.layer;
            while (code_text.starts_with("KX_WALL_"))
                code_text.remove_prefix(8);
        }
        const std::string code = upper_trimmed(code_text);
        std::string block_type;
        const TextPair* pair = nullptr;
        // The search stops at the first match, so of two profile codes that differ in case alone,
        // the earlier one decides.
        for (std::size_t i = 0; i < wall_codes_.size() && pair == nullptr; ++i)
            if (wall_codes_[i] == code) pair = &profile_.wall_types[i];
        if (pair == nullptr) {
            issue("blockwork", index, "block_type", Severity::Error,
                  text::fill("نوع الحائط «{}» غير مربوط بنوع طابوق", {code}), row.line);
        } else {
            block_type = pair->second;
            // A block type the settings do not have is reported but stays on the wall; an unmapped
            // code leaves the block type empty instead.
            if (model::find_block_type(project_.settings, block_type) == nullptr)
                issue("blockwork", index, "block_type", Severity::Error,
                      text::fill("نوع الطابوق «{}» غير موجود في الإعدادات", {block_type}),
                      row.line);
        }
        const auto height = floor_height(project_, floor);
        if (!height)
            issue("blockwork", index, "height", Severity::Error,
                  text::fill("ارتفاع الدور «{}» غير محدد في «بيانات المشروع»", {floor}), row.line);
        model::Blockwork wall;
        wall.src = tag;
        wall.floor = floor;
        wall.block_type = std::move(block_type);
        wall.desc = text::fill("من الأوتوكاد — {} ({} عنصر)", {row.layer, count_text(row.objects)});
        wall.length = row.value;
        // An unknown height stays empty instead of becoming 0, matching the issue raised above.
        wall.height = height;
        plan_.blockwork.push_back(std::move(wall));
    }

    void add_opening(const QuantityRow& row, const std::string& floor, const std::string& tag) {
        const std::uint64_t index = plan_.openings.size();
        const bool door = row.category == "door";
        const std::string name = clean_cad_text(row.type);
        std::optional<double> width, height;
        // The hyphen is a separator here, unlike in width_from_code, so that D1-90x210 is cut into
        // D1 and 90x210. The first piece that reads as a section gives both sizes, its depth being
        // used as the opening's height.
        for (const auto piece : cut_pieces(name, true)) {
            if (const auto size = parse_section(piece)) {
                width = size->width;
                height = size->depth;
                break;
            }
        }
        // Without a full size, a width in the name is still used and the issue asks for the height
        // alone; otherwise both sizes stay empty and the issue asks for both.
        if (!width) {
            width = width_from_code(name);
            if (width)
                issue("openings", index, "height", Severity::Error,
                      text::fill("«{}»: العرض {} م من الاسم، والارتفاع غير مكتوب — أدخله",
                                 {text::trim(row.type), format_cad_number(*width)}),
                      row.line);
            else
                issue("openings", index, "width", Severity::Error,
                      text::fill("لا يوجد عرض × ارتفاع في اسم النوع «{}» — أدخلهما", {row.type}),
                      row.line);
        }
        const std::string& block = door ? profile_.door_block : profile_.window_block;
        // Raised for each opening, because the block type comes from the profile and not from the
        // drawing.
        issue("openings", index, "block_type", Severity::Warn,
              text::fill("نوع طابوق الجدار افتراضي («{}») — تحقق منه", {block}), row.line);
        model::Opening opening;
        opening.src = tag;
        opening.floor = floor;
        opening.block_type = block;
        opening.desc = text::fill("{} {}", {door ? "باب" : "شباك", text::trim(row.type)});
        opening.count = row.value;
        opening.width = width;
        opening.height = height;
        plan_.openings.push_back(std::move(opening));
    }

    void add_slab(const QuantityRow& row, const std::string& floor, const std::string& tag) {
        const std::uint64_t index = plan_.slabs.size();
        const double area = row.value;
        const auto reinforcement = parse_slab_reinforcement(row.notes);
        model::Slab slab;
        slab.src = tag;
        slab.mark = text::trim(row.type);
        slab.kind = profile_.slab_kind;
        slab.floor = floor;
        slab.count = 1;
        // Until real sides are known the slab is written as area by 1, so X times Y still equals
        // the measured area: 24 m² becomes 24 × 1. Reinforcement needs the real sides, which is
        // why the other branch below raises an error.
        slab.x = area;
        slab.y = 1;
        slab.thickness = profile_.slab_t;
        // Both sides are needed; one alone leaves the area by 1 form in place.
        if (row.x && row.y) {
            slab.x = row.x;
            slab.y = row.y;
            // The notes are upper-cased first, so the marker is found in any letter case.
            if (text::to_upper(row.notes).find("NOTRECT") != std::string::npos)
                issue("slabs", index, "x", Severity::Warn,
                      text::fill("الباكية مش مستطيلة (شكل L أو ضلع مايل): X × Y = {} × {} مكافئين "
                                 "بنفس المساحة — راجع الحديد",
                                 {format_cad_number(*row.x), format_cad_number(*row.y)}),
                      row.line);
            // Differences up to 3 % of the area pass as rounding. Sides of 4 × 5 give 20, which
            // passes against 20.5 (2.4 %) but is reported against 21 (4.8 %). The test for a
            // positive area comes first to avoid dividing by zero.
            if (area > 0 && std::abs(*row.x * *row.y - area) / area > 0.03)
                issue("slabs", index, "x", Severity::Warn,
                      text::fill("البعدين {} × {} لا يساويان المساحة {} م² — راجعهما",
                                 {format_cad_number(*row.x), format_cad_number(*row.y),
                                  format_cad_number(area)}),
                      row.line);
        } else {
            issue("slabs", index, "x", Severity::Error,
                  text::fill("المساحة {} م² فقط — أدخل البعدين X و Y الحقيقيين لحساب الحديد",
                             {text::shortest_plain(area)}),
                  row.line);
        }
        // The order is a priority: the row's own thickness, then one read from the notes, then the
        // profile value set above. The last case is counted for the summary in finish when the row
        // has an X side, instead of raising an issue per panel.
        if (row.thickness) {
            slab.thickness = row.thickness;
        } else if (reinforcement.thickness) {
            slab.thickness = reinforcement.thickness;
        } else if (row.x) {
            count_on(no_thickness_, floor);
        }
        if (reinforcement.unmarked) count_on(unmarked_, floor);
        // Directions absent from the notes keep the model's default values.
        if (reinforcement.bot_x) slab.bot_x = *reinforcement.bot_x;
        if (reinforcement.bot_y) slab.bot_y = *reinforcement.bot_y;
        if (reinforcement.top_x) slab.top_x = *reinforcement.top_x;
        if (reinforcement.top_y) slab.top_y = *reinforcement.top_y;
        for (const auto& note : reinforcement.notes)
            issue("slabs", index, "bot_x", Severity::Warn, note, row.line);
        // The mesh checks are skipped without an X side. They form one chain, so at most one of
        // these issues is raised per slab, with a missing mesh reported before a missing
        // direction.
        if (row.x) {
            static constexpr std::string_view missing =
                "الفرش السفلي في اتجاه {} غير مكتوب في الباكية — أدخله";
            if (!reinforcement.has_mesh)
                issue("slabs", index, "bot_x", Severity::Warn,
                      "تسليح البلاطة غير مكتوب داخل الباكية — أدخل الفرش السفلي والعلوي", row.line);
            else if (!slab.bot_x.dia)
                issue("slabs", index, "bot_x", Severity::Warn, text::fill(missing, {"X"}),
                      row.line);
            else if (!slab.bot_y.dia)
                issue("slabs", index, "bot_y", Severity::Warn, text::fill(missing, {"Y"}),
                      row.line);
        }
        plan_.slabs.push_back(std::move(slab));
    }

    void add_column(const QuantityRow& row, const std::string& floor, const std::string& tag) {
        // The issue comes before the append, so the current size is the index this column will
        // get.
        issue("columns", plan_.columns.size(), "width", Severity::Note,
              "القطاع والحديد من جدول الأعمدة", row.line);
        model::Column column;
        column.src = tag;
        column.mark = text::trim(row.type);
        column.floor = floor;
        column.shape = "مستطيل";
        column.count = row.value;
        // A missing height is left empty without an issue here, in contrast to walls.
        column.height = floor_height(project_, floor);
        plan_.columns.push_back(std::move(column));
    }

    // Takes no floor: the footing's floor is kept just inside the source tag.
    void add_footing(const QuantityRow& row, const std::string& tag) {
        issue("footings", plan_.footings.size(), "length", Severity::Note,
              "الأبعاد والفرش من جدول القواعد", row.line);
        model::Footing footing;
        footing.src = tag;
        footing.mark = text::trim(row.type);
        footing.count = row.value;
        plan_.footings.push_back(std::move(footing));
    }

    const Project& project_;
    const Profile& profile_;
    ImportPlan plan_;
    std::vector<std::string> wall_codes_;  // the profile's wall codes, trimmed and upper-cased
    // Keyed by the drawing's floor name, while the register, the set and the two counters below
    // are keyed by the resulting project floor.
    std::unordered_map<std::string, FloorName> floor_cache_;
    // For each project floor, the upper-cased first drawing name and a count that starts at 1 and
    // rises with each row under a different name.
    std::unordered_map<std::string, std::pair<std::string, std::size_t>> register_;
    std::unordered_set<std::string> known_floors_;
    std::vector<std::pair<std::string, std::uint64_t>> no_thickness_;
    std::vector<std::pair<std::string, std::uint64_t>> unmarked_;
};

}  // namespace

// The tag holds the project floor, or the drawing's own name when that floor is unknown, so GF
// gives cad:GF.
std::string cad_source_tag(std::string_view floor) {
    std::string tag = "cad:";
    tag += floor;
    return tag;
}

// Rows are handled in the given order, which sets the order of the plan's lists and which drawing
// name is kept as the first for a floor. The issue indexes refer to these lists, so reordering a
// list afterwards would detach them.
ImportPlan map_quantities(const model::Project& project, const std::vector<QuantityRow>& rows,
                          const Profile& profile) {
    DrawingMapper mapper(project, profile);
    mapper.reserve(rows);
    for (const auto& row : rows)
        mapper.add(row);
    return mapper.finish();
}

}  // namespace zorv::cad_import
