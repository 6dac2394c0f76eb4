/*
 * Compares a project with what it becomes once an import plan is applied, without changing either.
 * Both states are gathered as tables of row pointers, split by floor and summed by the same
 * measures, and build_changes reports the differences. Imported rows are told apart by their
 * source tag, one per floor, and rows without the "cad:" prefix count as kept. Footings are not
 * split by floor and form a single change at the end.
 */
#include "cad_import/changes.hpp"

#include <algorithm>
#include <set>

#include "cad_import/apply_plan.hpp"
#include "cad_import/drawing_rows.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

// Pointers into the project or the plan, which must both outlive the tables and stay unmodified
// meanwhile.
template <class Row>
using Rows = std::vector<const Row*>;

// The rows of the tables the preview measures. Applying a plan is seen
// through them without copying a row: the rows that stay, then the plan's.
struct Tables {
    Rows<model::Blockwork> blockwork;
    Rows<model::Opening> openings;
    Rows<model::Slab> slabs;
    Rows<model::Column> columns;
    Rows<model::Beam> beams;
    Rows<model::Footing> footings;
};

// Without removals all rows are taken, as for the project before the import and for the plan's own
// rows.
template <class Row>
void add_rows(Rows<Row>& rows, const std::vector<Row>& from, const PlanRemovals* removals) {
    for (const auto& row : from)
        if (removals == nullptr || !removals->removes(row)) rows.push_back(&row);
}

Tables tables_of(const model::Project& project, const PlanRemovals* removals = nullptr) {
    Tables t;
    add_rows(t.blockwork, project.blockwork, removals);
    add_rows(t.openings, project.openings, removals);
    add_rows(t.slabs, project.slabs, removals);
    add_rows(t.columns, project.columns, removals);
    add_rows(t.beams, project.beams, removals);
    add_rows(t.footings, project.footings, removals);
    return t;
}

// The project's tables as apply_plan leaves them.
Tables applied_tables(const model::Project& project, const ImportPlan& plan) {
    // Needed just while the project's rows are filtered; the tables keep no reference to it.
    const PlanRemovals removals(plan);
    Tables t = tables_of(project, &removals);
    add_rows(t.blockwork, plan.blockwork, nullptr);
    add_rows(t.openings, plan.openings, nullptr);
    add_rows(t.slabs, plan.slabs, nullptr);
    add_rows(t.columns, plan.columns, nullptr);
    add_rows(t.beams, plan.beams, nullptr);
    add_rows(t.footings, plan.footings, nullptr);
    return t;
}

// A row goes to the first floor equal to its trimmed floor text; rows on floors outside the list
// are left out. `table` picks the member, so one function serves all row types.
template <class Row>
void bucket_rows(const Rows<Row>& rows, std::vector<Tables>& buckets,
                 const std::vector<std::string>& floors, Rows<Row> Tables::*table) {
    for (const auto* row : rows) {
        const auto at = std::find(floors.begin(), floors.end(), text::trim(row->floor));
        if (at != floors.end())
            (buckets[static_cast<std::size_t>(at - floors.begin())].*table).push_back(row);
    }
}

// The rows of each floor of the list (the first equal floor), in one pass
// over each table: a large project is read once, not once per floor.
std::vector<Tables> by_floor(const Tables& t, const std::vector<std::string>& floors) {
    // Footings stay out of the buckets, since build_changes totals them over the whole project.
    std::vector<Tables> buckets(floors.size());
    bucket_rows(t.blockwork, buckets, floors, &Tables::blockwork);
    bucket_rows(t.openings, buckets, floors, &Tables::openings);
    bucket_rows(t.slabs, buckets, floors, &Tables::slabs);
    bucket_rows(t.columns, buckets, floors, &Tables::columns);
    bucket_rows(t.beams, buckets, floors, &Tables::beams);
    return buckets;
}

// Lists a value per row instead of a total, because build_changes also needs the source tag of
// each row. The tags are views into the rows and live no longer than those. The floor test matters
// for summarize_plan, which passes tables of all floors.
template <class Row, class Value>
SheetMeasure measure_of(std::string_view sheet, std::string_view measure, std::string_view unit,
                        const Rows<Row>& rows, std::string_view floor, Value value) {
    SheetMeasure result{sheet, measure, unit, {}};
    for (const auto* row : rows)
        if (text::trim(row->floor) == floor) result.rows.emplace_back(row->src, value(*row));
    return result;
}

// A row without a count stands for one piece; a written zero stays zero.
double count_of(const std::optional<double>& count) {
    return count.value_or(1);
}

bool is_cad(std::string_view src) {
    return src.starts_with("cad:");
}

// Both states must yield the same measures in the same order, because build_changes pairs them by
// index. A missing length or side makes the value zero, but the row is still listed and counted.
// Two slabs of 3 by 4 give 24.
std::vector<SheetMeasure> summarize(const Tables& t, std::string_view floor) {
    std::vector<SheetMeasure> measures;
    measures.push_back(measure_of(
        "الطابوق", "طول الحوائط", "م", t.blockwork, floor,
        [](const model::Blockwork& row) { return count_of(row.count) * row.length.value_or(0); }));
    measures.push_back(measure_of("الفتحات", "عدد الفتحات", "", t.openings, floor,
                                  [](const model::Opening& row) { return count_of(row.count); }));
    measures.push_back(
        measure_of("البلاطات", "مساحة البلاطات", "م²", t.slabs, floor, [](const model::Slab& row) {
            return count_of(row.count) * row.x.value_or(0) * row.y.value_or(0);
        }));
    measures.push_back(measure_of("الأعمدة", "عدد الأعمدة", "", t.columns, floor,
                                  [](const model::Column& row) { return count_of(row.count); }));
    measures.push_back(measure_of("الكمرات", "عدد الكمرات", "", t.beams, floor,
                                  [](const model::Beam& row) { return count_of(row.count); }));
    return measures;
}

}  // namespace

std::vector<SheetMeasure> summarize_plan(const model::Project& project, std::string_view floor) {
    return summarize(tables_of(project), floor);
}

std::vector<ImportChange> build_changes(const model::Project& project, const ImportPlan& plan) {
    const Tables before = tables_of(project);
    const Tables after = applied_tables(project, plan);

    // Beams can stand on floors the plan does not list, so those are added; otherwise their
    // changes would be missing from the preview.
    std::vector<std::string> floors = plan.floors;
    for (const auto& beam : plan.beams)
        if (std::find(floors.begin(), floors.end(), beam.floor) == floors.end())
            floors.push_back(beam.floor);

    // If the list repeats a floor, the later bucket is empty, so its measures show no rows and the
    // floor is reported once.
    const auto before_floors = by_floor(before, floors);
    const auto after_floors = by_floor(after, floors);
    std::vector<ImportChange> changes;
    for (std::size_t f = 0; f < floors.size(); ++f) {
        const std::string& floor = floors[f];
        const std::string tag = cad_source_tag(floor);
        const auto before_measures = summarize(before_floors[f], floor);
        const auto after_measures = summarize(after_floors[f], floor);
        for (std::size_t i = 0; i < before_measures.size(); ++i) {
            const auto& b = before_measures[i];
            const auto& a = after_measures[i];
            ImportChange change;
            for (const auto& [src, value] : b.rows) {
                // A comparison adds 0 or 1. A row with the tag of another import counts as neither
                // removed nor kept, though its value is part of `before`.
                change.removed += src == tag;
                change.kept += !is_cad(src);
                change.before += value;
            }
            for (const auto& [src, value] : a.rows) {
                // The state after the import also holds the rows that stayed, so their values
                // enter `after` while only tagged rows count as added.
                change.added += src == tag;
                change.after += value;
            }
            // Measures the import does not touch on this floor give no change, even when
            // hand-typed rows exist.
            if (change.removed == 0 && change.added == 0) continue;
            change.sheet = b.sheet;
            change.floor = floor;
            change.measure = b.measure;
            change.unit = b.unit;
            changes.push_back(std::move(change));
        }
    }

    // The tags of all floors together, as a footing may carry any of them.
    const auto list = cad_source_tags(floors);
    const std::set<std::string, std::less<>> tags(list.begin(), list.end());
    ImportChange footings;
    for (const auto* row : before.footings) {
        footings.removed += tags.contains(row->src);
        footings.kept += !is_cad(row->src);
        footings.before += count_of(row->count);
    }
    for (const auto* row : after.footings) {
        footings.added += tags.contains(row->src);
        footings.after += count_of(row->count);
    }
    // The same rule as for the floors: no imported footing before or after means no entry.
    if (footings.removed + footings.added > 0) {
        footings.sheet = "القواعد";
        footings.floor = "الأساسات";
        footings.measure = "عدد القواعد";
        changes.push_back(std::move(footings));
    }
    return changes;
}

}  // namespace zorv::cad_import
