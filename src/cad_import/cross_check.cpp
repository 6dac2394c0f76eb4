#include "cad_import/cross_check.hpp"

#include <algorithm>
#include <cmath>

#include "cad_import/cad_text.hpp"
#include "text/case_map.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

template <class Row>
bool on_floor(const Row& row, std::string_view floor) {
    return text::trim(row.floor) == floor;
}

std::string percent(double ratio) {
    return format_cad_number(std::round(ratio * 100));
}

ImportIssue warning(std::string_view sheet, std::string message) {
    return {std::string(sheet), std::nullopt, "check", Severity::Warn, std::move(message), 0};
}

}  // namespace

std::vector<ImportIssue> cross_check(const model::Project& project, const ImportPlan& plan) {
    std::vector<ImportIssue> issues;
    for (const auto& floor : plan.floors) {
        double slabs = 0;
        for (const auto& slab : plan.slabs)
            if (on_floor(slab, floor))
                slabs += slab.count.value_or(1) * slab.x.value_or(0) * slab.y.value_or(0);
        const auto data =
            std::find_if(project.info.floor_data.begin(), project.info.floor_data.end(),
                         [&](const auto& row) { return on_floor(row, floor); });
        if (data != project.info.floor_data.end() && data->area) {
            const double area = *data->area;
            if (slabs > 0 && area > 0 && std::abs(slabs - area) / area > 0.05)
                issues.push_back(warning(
                    "slabs",
                    text::fill("الدور «{}»: مساحة البلاطات من الرسمة {} م² تختلف عن مسطح الدور "
                               "المكتوب {} م² بنسبة {}% — راجع حدود البلاطات أو المسطح.",
                               {floor, format_cad_number(slabs), format_cad_number(area),
                                percent(std::abs(slabs - area) / area)})));
        }

        double external = 0;
        for (const auto& wall : plan.blockwork)
            if (on_floor(wall, floor) && text::to_upper(wall.desc).find("EXT") != std::string::npos)
                external += wall.count.value_or(1) * wall.length.value_or(0);
        const auto perimeter =
            std::find_if(plan.slab_perimeter.begin(), plan.slab_perimeter.end(),
                         [&](const auto& entry) { return entry.first == floor; });
        if (perimeter != plan.slab_perimeter.end() && external > 0 && perimeter->second > 0) {
            const double ratio = external / perimeter->second;
            if (ratio < 0.85 || ratio > 1.15)
                issues.push_back(warning(
                    "blockwork",
                    text::fill(
                        "الدور «{}»: طول الحوائط الخارجية {} م لا يتناسب مع محيط البلاطة {} م "
                        "({}%) — قد يكون حائط خارجي ناقصاً أو مكرراً أو على طبقة خاطئة.",
                        {floor, format_cad_number(external), format_cad_number(perimeter->second),
                         percent(ratio)})));
        }

        const bool walls =
            std::any_of(plan.blockwork.begin(), plan.blockwork.end(),
                        [&](const auto& wall) { return on_floor(wall, floor); }) ||
            std::any_of(project.blockwork.begin(), project.blockwork.end(), [&](const auto& wall) {
                return on_floor(wall, floor) && !wall.src.starts_with("cad:");
            });
        if (!walls) {
            double openings = 0;
            for (const auto& opening : plan.openings)
                if (on_floor(opening, floor)) openings += opening.count.value_or(1);
            if (openings > 0)
                issues.push_back(warning(
                    "openings",
                    text::fill("الدور «{}»: توجد {} فتحة بدون أي حوائط طابوق في هذا الدور — "
                               "الفتحات تُخصم من الطابوق، فتأكد من تصدير الحوائط.",
                               {floor, format_cad_number(openings)})));
        }
    }

    if (plan.floors.empty() || plan.columns.empty()) return issues;
    double footings = 0;
    for (const auto& footing : plan.footings)
        footings += footing.count.value_or(1);
    double most_columns = 0;
    for (const auto& floor : plan.floors) {
        double columns = 0;
        for (const auto& column : plan.columns)
            if (on_floor(column, floor)) columns += column.count.value_or(1);
        most_columns = std::max(most_columns, columns);
    }
    if (footings > most_columns && footings > 0 && most_columns > 0)
        issues.push_back(warning(
            "footings",
            text::fill("عدد القواعد في الرسمة ({}) أكبر من أكبر عدد أعمدة في دور ({}) — كل قاعدة "
                       "تحمل عموداً على الأقل؛ راجع رموز القواعد والأعمدة.",
                       {format_cad_number(footings), format_cad_number(most_columns)})));
    return issues;
}

}  // namespace zorv::cad_import
