/*
 * Checks stirrup spacing and minimum tension steel for beams and tie beams. Each element is first
 * reduced to a BeamReviewRow carrying the steel that governs it, so both kinds then pass through
 * the same check_beam_row, which works out the effective depth d and hands it to the two checks.
 * Sections arrive in metres and are turned into millimetres on the way, while bars, cover and
 * spacing are already in millimetres. Cover and concrete strength are settled once per call, since
 * they are shared by all rows of one kind.
 */
#include "review/beam_rules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ranges>
#include <string>

#include "review/concrete_strength.hpp"
#include "review/message_text.hpp"
#include "review/reinforcement.hpp"
#include "review/rules.hpp"
#include "text/message_fill.hpp"

namespace zorv::review {
namespace {

// What the beam checks need of one beam or tie beam: the section (m), the
// stirrups (mm), and the tension bars with their area (mm2) and diameter
// (mm, 0 when none).
struct BeamReviewRow {
    std::optional<double> width;
    std::optional<double> depth;
    std::optional<double> stirrup_dia;
    std::optional<double> stirrup_spacing;
    // Views a string literal, so a row can be returned by value without owning the text.
    std::string_view tension_bars;
    double as = 0;
    double db = 0;
};

// The strength of the concrete and steel and the cover of one kind of beam.
struct BeamDesign {
    // In mm; fc and fy below are in MPa.
    double cover;
    double fc;
    double fy;
};

// The larger of two values, either of which may be missing.
std::optional<double> larger(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a) return b;
    if (!b) return a;
    return std::max(*a, *b);
}

// Missing and negative diameters both come out as 0, which check_beam_row reads as "no diameter".
double largest_dia(const std::optional<double>& a, const std::optional<double>& b) {
    return std::max(0.0, larger(a, b).value_or(0));
}

// The view is lazy and refers to the vector, which must outlive it. The kind is captured by value
// because the parameter is gone by the time the filter runs.
auto parts_of_kind(const std::vector<model::BeamPart>& parts, model::BeamPartKind kind) {
    return parts |
           std::views::filter([kind](const model::BeamPart& part) { return part.kind == kind; });
}

auto span_parts(const std::vector<model::BeamPart>& parts) {
    return parts_of_kind(parts, model::BeamPartKind::Span);
}

auto cantilever_parts(const std::vector<model::BeamPart>& parts) {
    return parts_of_kind(parts, model::BeamPartKind::Cantilever);
}

// beam.stirrup_spacing: d/2, and never more than 600 mm.
void check_stirrup_spacing(const BeamReviewRow& beam, double d, std::string_view name,
                           const RowRef& row, FindingList& findings) {
    if (!is_positive(beam.stirrup_spacing)) return;
    const double smax = std::min(d / 2, 600.0);
    // The half millimetre absorbs fractions of d/2. With d = 541 the limit is 270.5, shown as 270
    // in the message: a spacing of 271 passes and 275 is reported.
    if (*beam.stirrup_spacing <= smax + 0.5) return;
    findings.add_finding(
        rules::beam_stirrup_spacing, row,
        text::fill(
            "{} {}: تباعد الكانات {} مم أكبر من الحد الأقصى {} مم (d/2 حيث d ≈ {} مم، وبحد أقصى "
            "600 مم). إذا كان القص كبيراً فالحد نصف ذلك.",
            {name, row.label, number_text(*beam.stirrup_spacing), number_text(std::floor(smax)),
             whole_number_text(d)}));
}

// beam.as_min: the larger of 0.25 √f'c / fy and 1.4 / fy times bw · d.
void check_tension_steel(const BeamReviewRow& beam, const BeamDesign& design, double d,
                         std::string_view name, const RowRef& row, FindingList& findings) {
    // Without tension steel there is nothing to compare, so no finding is raised; the negated form
    // also stops a NaN area.
    if (!(beam.as > 0)) return;
    const double bw = *beam.width * 1000;
    // With fc = 23.5 and fy = 420 this gives 0.00289 against 0.00333 for 1.4 / fy, so the second
    // governs. The root term takes over once fc passes 31.36 MPa, where 0.25 √fc reaches 1.4.
    const double k1 = 0.25 * std::sqrt(design.fc) / design.fy;
    const double k2 = 1.4 / design.fy;
    const double as_min = std::max(k1, k2) * bw * d;
    // A shortfall of up to 2% is let through: for bw = 250 and d = 541 the minimum is about 451
    // mm², and findings start below about 442 mm².
    if (beam.as >= 0.98 * as_min) return;
    // Shows the coefficient that governed, so that the product printed in the message can be
    // followed by hand.
    const std::string factor =
        k1 > k2 ? text::fill("0.25√{}/{}", {number_text(design.fc), number_text(design.fy)})
                : text::fill("1.4/{}", {number_text(design.fy)});
    findings.add_finding(
        rules::beam_as_min, row,
        text::fill(
            "{} {}: حديد الشد ({}) {} مم² أقل من الحد الأدنى {} مم² (= {} × {} × {}؛ f'c ≈ {} "
            "ميجاباسكال، fy = {}). يُستثنى إذا كان الحديد لا يقل عن 4/3 المطلوب بالتصميم (بند "
            "9.6.1.3).",
            {name, row.label, beam.tension_bars, whole_number_text(beam.as),
             whole_number_text(as_min), factor, number_text(bw), whole_number_text(d),
             whole_number_text(design.fc), number_text(design.fy)}));
}

void check_beam_row(const BeamReviewRow& beam, const BeamDesign& design, std::string_view name,
                    const RowRef& row, FindingList& findings) {
    // Both checks rely on this: the width and depth are dereferenced further down without another
    // test.
    if (!is_positive(beam.width) || !is_positive(beam.depth)) return;
    const double ds = std::max(0.0, beam.stirrup_dia.value_or(0));
    // Without a bar diameter, half a 16 mm bar.
    const double half_bar = beam.db > 0 ? beam.db / 2 : 8;
    // Depth to the centre of the tension bars. A 0.6 m beam with 40 mm cover, 10 mm stirrups and
    // 18 mm bars gives 600 - 40 - 10 - 9 = 541 mm.
    const double d = *beam.depth * 1000 - design.cover - ds - half_bar;
    // A section no deeper than its cover and bars would give zero or negative limits, so it is
    // left out.
    if (!(d > 0)) return;
    check_stirrup_spacing(beam, d, name, row, findings);
    check_tension_steel(beam, design, d, name, row, findings);
}

// A continuous beam is held to its weakest span, then its weakest
// cantilever; a beam without parts to its larger face.
BeamReviewRow beam_review_row(const model::Beam& beam) {
    // The values follow the field order of BeamReviewRow. The text, area and diameter at the end
    // are placeholders until one of the branches below fills them.
    BeamReviewRow row{beam.width, beam.depth, beam.stirrup.dia, beam.stirrup.spacing, {}, 0, 0};
    const double bottom = bar_area(beam.bot1) + bar_area(beam.bot2);
    const double top = bar_area(beam.top1) + bar_area(beam.top2);
    const double bottom_dia = largest_dia(beam.bot1.dia, beam.bot2.dia);
    const double top_dia = largest_dia(beam.top1.dia, beam.top2.dia);
    constexpr double none = std::numeric_limits<double>::infinity();

    // Not const, because a filter view can only be iterated through a non-const object.
    auto spans = span_parts(beam.parts);
    auto cantilevers = cantilever_parts(beam.parts);
    if (!spans.empty()) {
        row.tension_bars = "السفلي في البحر";
        // Starting from infinity lets the first span set the value; the branch is entered only
        // with at least one span.
        row.as = none;
        for (const model::BeamPart& span : spans) {
            // The beam's own bottom bars run through every span and each span adds its extras.
            // With 600 mm² continuous and extras of 200 and 0, the beam is held to 600.
            row.as =
                std::min(row.as, bottom + bar_area(span.extras.bot1) + bar_area(span.extras.bot2));
            // The widest spacing found in the beam or any span is the one checked, as it is the
            // first to break the limit.
            row.stirrup_spacing = larger(row.stirrup_spacing, span.stirrup.spacing);
        }
        // Taken from the continuous bars alone; the diameters of the extras do not enter d.
        row.db = bottom_dia;
    } else if (!cantilevers.empty()) {
        row.tension_bars = "العلوي في الكابولي";
        row.as = none;
        for (const model::BeamPart& cantilever : cantilevers)
            row.as = std::min(
                row.as, top + bar_area(cantilever.extras.top1) + bar_area(cantilever.extras.top2));
        row.db = top_dia;
    } else if (top > bottom) {
        row.tension_bars = "العلوي";
        row.as = top;
        row.db = top_dia;
    } else {
        // Equal faces land here, including a beam without steel. Its zero area ends the steel
        // check early, but its stirrup spacing is still checked.
        row.tension_bars = "السفلي";
        row.as = bottom;
        row.db = bottom_dia;
    }
    return row;
}

// A tie beam is held to its smaller face, the bottom when both are equal.
BeamReviewRow tie_beam_review_row(const model::TieBeam& tie_beam) {
    BeamReviewRow row{
        tie_beam.width, tie_beam.depth, tie_beam.stirrup.dia, tie_beam.stirrup.spacing, {}, 0, 0};
    const double bottom = bar_area(tie_beam.bot) + bar_area(tie_beam.extra_bot);
    const double top = bar_area(tie_beam.top) + bar_area(tie_beam.extra_top);
    // The reverse of the choice for beams: with 600 mm² on top and 400 at the bottom, the bottom
    // is checked.
    if (top >= bottom) {
        row.tension_bars = "السفلي";
        row.as = bottom;
        // The extra bars count towards the area but not towards the diameter.
        row.db = std::max(0.0, tie_beam.bot.dia.value_or(0));
    } else {
        row.tension_bars = "العلوي";
        row.as = top;
        row.db = std::max(0.0, tie_beam.top.dia.value_or(0));
    }
    return row;
}

}  // namespace

void review_beams(const std::vector<model::Beam>& beams, const model::Settings& settings, double fy,
                  FindingList& findings) {
    // The Arabic word is the element name that grade_fc looks up in the settings, so it has to
    // match the name used there.
    const BeamDesign design{settings.cov_b, grade_fc(settings, "الكمرات"), fy};
    std::string label;
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const model::Beam& beam = beams[i];
        // Rewrites the same string for each beam. The RowRef passed on only views it, so that
        // reference must not be kept past this turn of the loop.
        row_label(label, beam.mark, beam.floor, i);
        check_beam_row(beam_review_row(beam), design, "الكمرة", {"beams", i, beam.mark, label},
                       findings);
    }
}

void review_tie_beams(const std::vector<model::TieBeam>& tie_beams, const model::Settings& settings,
                      double fy, FindingList& findings) {
    const BeamDesign design{settings.cov_tb, grade_fc(settings, "الشناجات"), fy};
    std::string label;
    for (std::size_t i = 0; i < tie_beams.size(); ++i) {
        const model::TieBeam& tie_beam = tie_beams[i];
        // No floor is passed, so a tie beam is named by its mark or row number alone.
        row_label(label, tie_beam.mark, {}, i);
        check_beam_row(tie_beam_review_row(tie_beam), design, "الشناجة",
                       {"tie_beams", i, tie_beam.mark, label}, findings);
    }
}

}  // namespace zorv::review
