/*
 * Compares the concrete covers in the settings with their code minimums. cover_refs builds the
 * table, choosing the minimum for tie beams and walls from the bars found in the project, and
 * review_covers raises a finding for each row that falls short. The second step reads nothing but
 * the table, so its messages quote the same values and reasons.
 */
#include "review/cover_refs.hpp"

#include <algorithm>

#include "review/message_text.hpp"
#include "review/reinforcement.hpp"
#include "review/rules.hpp"
#include "text/message_fill.hpp"

namespace zorv::review {
namespace {

constexpr std::string_view cover_unit = "مم";
constexpr std::string_view soil_small_bars = "ملاصقة للتربة أو معرّضة للطقس — أسياخ 16 مم وأقل";
constexpr std::string_view soil_large_bars = "ملاصقة للتربة أو معرّضة للطقس — أسياخ أكبر من 16 مم";
constexpr std::string_view inside_frames = "غير معرّضة للطقس ولا ملاصقة للتربة — كمرات وأعمدة";
constexpr std::string_view inside_plates =
    "غير معرّضة للطقس ولا ملاصقة للتربة — بلاطات وحوائط وسلالم";

// Gives false for an empty list, so a project without such elements gets the lower minimum.
template <typename Row>
bool any_large_bar(const std::vector<Row>& rows) {
    return std::ranges::any_of(rows, [](const Row& row) { return has_large_bar(row); });
}

CoverRef cover_row(std::string_view field, std::string_view label, double value, double min,
                   std::string_view why) {
    return {std::string(field),
            std::string(label),
            value,
            min,
            std::string(cover_unit),
            std::string(rules::set_cover.code_ref),
            std::string(why)};
}

// The setting is shared by the whole kind, so a single large bar in one tie beam raises the
// minimum from 40 to 50 mm for all of them.
CoverRef soil_cover_row(std::string_view field, std::string_view label, double value,
                        bool large_bars) {
    return large_bars ? cover_row(field, label, value, 50, soil_large_bars)
                      : cover_row(field, label, value, 40, soil_small_bars);
}

}  // namespace

std::vector<CoverRef> cover_refs(const model::Project& project) {
    const model::Settings& s = project.settings;
    // The order here is also the order in which review_covers raises its findings.
    return {
        cover_row("cov_f", "غطاء القواعد واللبشة", s.cov_f, 75,
                  "مصبوبة على التربة وملاصقة لها دائماً"),
        soil_cover_row("cov_tb", "غطاء الشناجات", s.cov_tb, any_large_bar(project.tie_beams)),
        soil_cover_row("cov_w", "غطاء الحوائط الخرسانية", s.cov_w, any_large_bar(project.walls)),
        cover_row("cov_c", "غطاء الأعمدة", s.cov_c, 40, inside_frames),
        cover_row("cov_b", "غطاء الكمرات", s.cov_b, 40, inside_frames),
        cover_row("cov_s", "غطاء البلاطات", s.cov_s, 20, inside_plates),
        cover_row("cov_st", "غطاء السلالم", s.cov_st, 20, inside_plates),
    };
}

void review_covers(const std::vector<CoverRef>& refs, FindingList& findings) {
    for (const CoverRef& ref : refs) {
        // The tiny allowance keeps rounding errors from reporting a cover equal to its minimum: 40
        // against 40 passes, 39.5 is reported.
        if (ref.min <= ref.value + 0.000000001) continue;
        // Settings have no rows, so no position is given and the field name stands in as the mark.
        findings.add_finding(
            rules::set_cover, "settings", std::nullopt, ref.field,
            text::fill(
                "{} في الإعدادات {} مم أقل من الحد الأدنى في الكود {} مم ({}). الكميات محسوبة "
                "بالقيمة المكتوبة — راجعها مع التصميم.",
                {ref.label, number_text(ref.value), number_text(ref.min), ref.why}));
    }
}

}  // namespace zorv::review
