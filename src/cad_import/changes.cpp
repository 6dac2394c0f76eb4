#include "cad_import/changes.hpp"

#include <algorithm>
#include <set>

#include "cad_import/apply_plan.hpp"
#include "cad_import/drawing_rows.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

template <class Row, class Value>
SheetMeasure measure_of(std::string_view sheet, std::string_view measure, std::string_view unit,
                        const std::vector<Row>& rows, std::string_view floor, Value value) {
    SheetMeasure result{sheet, measure, unit, {}};
    for (const auto& row : rows)
        if (text::trim(row.floor) == floor) result.rows.emplace_back(row.src, value(row));
    return result;
}

double count_of(const std::optional<double>& count) {
    return count.value_or(1);
}

bool is_cad(const std::string& src) {
    return src.starts_with("cad:");
}

}  // namespace

std::vector<SheetMeasure> summarize_plan(const model::Project& project, std::string_view floor) {
    std::vector<SheetMeasure> measures;
    measures.push_back(measure_of(
        "الطابوق", "طول الحوائط", "م", project.blockwork, floor,
        [](const model::Blockwork& row) { return count_of(row.count) * row.length.value_or(0); }));
    measures.push_back(measure_of("الفتحات", "عدد الفتحات", "", project.openings, floor,
                                  [](const model::Opening& row) { return count_of(row.count); }));
    measures.push_back(measure_of(
        "البلاطات", "مساحة البلاطات", "م²", project.slabs, floor, [](const model::Slab& row) {
            return count_of(row.count) * row.x.value_or(0) * row.y.value_or(0);
        }));
    measures.push_back(measure_of("الأعمدة", "عدد الأعمدة", "", project.columns, floor,
                                  [](const model::Column& row) { return count_of(row.count); }));
    measures.push_back(measure_of("الكمرات", "عدد الكمرات", "", project.beams, floor,
                                  [](const model::Beam& row) { return count_of(row.count); }));
    return measures;
}

std::vector<ImportChange> build_changes(const model::Project& project, const ImportPlan& plan) {
    model::Project after = project;
    apply_plan(after, plan);

    std::vector<std::string> floors = plan.floors;
    for (const auto& beam : plan.beams)
        if (std::find(floors.begin(), floors.end(), beam.floor) == floors.end())
            floors.push_back(beam.floor);

    std::vector<ImportChange> changes;
    for (const auto& floor : floors) {
        const std::string tag = cad_source_tag(floor);
        const auto before_measures = summarize_plan(project, floor);
        const auto after_measures = summarize_plan(after, floor);
        for (std::size_t i = 0; i < before_measures.size(); ++i) {
            const auto& b = before_measures[i];
            const auto& a = after_measures[i];
            ImportChange change;
            for (const auto& [src, value] : b.rows) {
                change.removed += src == tag;
                change.kept += !is_cad(src);
                change.before += value;
            }
            for (const auto& [src, value] : a.rows) {
                change.added += src == tag;
                change.after += value;
            }
            if (change.removed == 0 && change.added == 0) continue;
            change.sheet = b.sheet;
            change.floor = floor;
            change.measure = b.measure;
            change.unit = b.unit;
            changes.push_back(std::move(change));
        }
    }

    const auto list = cad_source_tags(floors);
    const std::set<std::string, std::less<>> tags(list.begin(), list.end());
    ImportChange footings;
    for (const auto& row : project.footings) {
        footings.removed += tags.contains(row.src);
        footings.kept += !is_cad(row.src);
        footings.before += count_of(row.count);
    }
    for (const auto& row : after.footings) {
        footings.added += tags.contains(row.src);
        footings.after += count_of(row.count);
    }
    if (footings.removed + footings.added > 0) {
        footings.sheet = "القواعد";
        footings.floor = "الأساسات";
        footings.measure = "عدد القواعد";
        changes.push_back(std::move(footings));
    }
    return changes;
}

}  // namespace zorv::cad_import
