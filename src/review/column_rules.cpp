/*
 * Reviews columns in a single pass. Steel ratio, bar count and tie spacing raise findings row by
 * row, while columns with thin ties are only noted and then reported together after the loop. A
 * row without a positive width is passed over entirely, since each check starts from the section.
 * Dimensions come in metres and are compared in millimetres.
 */
#include "review/column_rules.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "review/message_text.hpp"
#include "review/reinforcement.hpp"
#include "review/rules.hpp"
#include "text/message_fill.hpp"

namespace zorv::review {
namespace {

// The concrete section: b is the diameter of a circular column.
struct Section {
    bool circular;
    double b;
    // Not used for a circular column, whose area and least dimension depend on b alone.
    double hc;

    double area() const { return circular ? b * quarter_pi * b : hc * b; }
    double least_dimension() const { return circular ? b : std::min(b, hc); }
};

// A column whose ties are thinner than the code asks for its main bars.
struct ThinTies {
    // A view of the column's mark, so the reviewed columns must stay unchanged until the joint
    // finding is built.
    std::string_view mark;
    std::size_t position;
    double tie_dia;
    double largest_bar;
};

// A count without a diameter is taken as 0, so such a group does not take part in the bar count
// check.
double counted_bars(const model::Bars& bars) {
    return bars.n && bars.dia ? *bars.n : 0;
}

void check_ratio(const Section& section, double as, const RowRef& row, FindingList& findings) {
    // A column whose steel is not given is not reported as under-reinforced.
    if (!(as > 0)) return;
    const double ag = section.area();
    const double rho = as / ag;
    // The limits sit a hair off 1%, 8% and 4% so that rounding errors do not report a column
    // exactly on the limit: 2400 mm² on 240000 mm² passes, 2300 gives 0.96% and is reported. The
    // 8% test must come before the 4% one, otherwise the lower limit would catch every heavy
    // column first.
    if (rho < 0.009999) {
        findings.add_finding(
            rules::col_rho_min, row,
            text::fill(
                "العمود {}: نسبة التسليح الرئيسي {}% أقل من الحد الأدنى 1% (حديد {} مم² على مقطع "
                "{} مم²).",
                {row.label, number_text(rho * 100), whole_number_text(as), whole_number_text(ag)}));
    } else if (rho > 0.080001) {
        findings.add_finding(
            rules::col_rho_max, row,
            text::fill("العمود {}: نسبة التسليح الرئيسي {}% أكبر من الحد الأقصى 8%.",
                       {row.label, number_text(rho * 100)}));
    } else if (rho > 0.040001) {
        findings.add_finding(rules::col_rho_practical, row,
                             text::fill("العمود {}: نسبة التسليح {}% أعلى من 4% — مسموح بالكود لكن "
                                        "الوصلات بالتراكب تصبح مزدحمة.",
                                        {row.label, number_text(rho * 100)}));
    }
}

void check_bar_count(const Section& section, double bar_count, const RowRef& row,
                     FindingList& findings) {
    const double least = section.circular ? 6 : 4;
    // A count of 0 means the number is unknown and raises nothing. Five bars are reported in a
    // circular column but pass in a rectangular one.
    if (!(bar_count > 0 && bar_count < least)) return;
    findings.add_finding(
        rules::col_bars_min, row,
        text::fill("العمود {}: عدد الأسياخ الرئيسية {} أقل من الحد الأدنى {} للعمود {}.",
                   {row.label, number_text(bar_count), number_text(least),
                    section.circular ? "الدائري" : "المستطيل"}));
}

// col.tie_spacing: 16 main-bar diameters, 48 tie diameters (when given) and the
// least dimension of the section.
void check_tie_spacing(const model::Column& column, const Section& section, double smallest_bar,
                       const RowRef& row, FindingList& findings) {
    // The caller must have checked that tie_spacing holds a value, as it is dereferenced below.
    const double least = section.least_dimension();
    const double s16 = 16 * smallest_bar;
    const bool tie_given = is_positive(column.tie_dia);
    // The 0 only fills the variable when no tie diameter is given. It must stay out of the
    // minimum, which would otherwise become 0 and report every spacing.
    const double s48 = tie_given ? 48 * *column.tie_dia : 0;
    // For a 300 × 600 section with 16 mm bars and 8 mm ties the terms are 300, 256 and 384, so the
    // limit is 256 mm.
    const double smax = tie_given ? std::min({least, s16, s48}) : std::min(least, s16);
    if (*column.tie_spacing <= smax + 0.5) return;
    // Lists just the terms that entered the minimum, so the 48-diameter term is dropped together
    // with the tie diameter.
    const std::string reason =
        tie_given ? text::fill("16×{} = {}، 48×{} = {}، أصغر بُعد {}",
                               {number_text(smallest_bar), number_text(s16),
                                number_text(*column.tie_dia), number_text(s48), number_text(least)})
                  : text::fill("16×{} = {}، أصغر بُعد {}",
                               {number_text(smallest_bar), number_text(s16), number_text(least)});
    findings.add_finding(
        rules::col_tie_spacing, row,
        text::fill("العمود {}: تباعد الكانات {} مم أكبر من الحد الأقصى {} مم (الأقل من: {}).",
                   {row.label, number_text(*column.tie_spacing), number_text(smax), reason}));
}

// Marks distinct and non-empty, in the order first met, joined by an Arabic comma.
std::string joined_marks(const std::vector<ThinTies>& noted) {
    // Holds views into the marks rather than copies, which works because nothing changes them
    // during the loop.
    std::unordered_set<std::string_view> seen;
    std::string out;
    for (const ThinTies& column : noted) {
        // The insertion reports false for a mark already met. Marks C1, empty, C2 and C1 again
        // give only C1 and C2.
        if (column.mark.empty() || !seen.insert(column.mark).second) continue;
        if (!out.empty()) out += "، ";
        out += column.mark;
    }
    return out;
}

// col.tie_dia gathers its rows itself: one finding for all of them, never merged.
void add_thin_ties_finding(const std::vector<ThinTies>& noted, FindingList& findings) {
    // Also needed for front() below, which is undefined on an empty vector.
    if (noted.empty()) return;
    Finding finding;
    finding.level = rules::col_tie_dia.level;
    finding.rule = rules::col_tie_dia.id;
    finding.sheet = "columns";
    finding.code_ref = rules::col_tie_dia.code_ref;
    finding.mark = joined_marks(noted);
    double thinnest = noted.front().tie_dia;
    // Holds only while every noted column passes, so a single failure changes the closing sentence
    // for all. An 8 mm tie passes with 25 mm bars, where a quarter is 6.25, while a 6 mm tie does
    // not.
    bool british_practice = true;
    finding.rows.reserve(noted.size());
    for (const ThinTies& column : noted) {
        finding.rows.push_back(column.position);
        thinnest = std::min(thinnest, column.tie_dia);
        british_practice =
            british_practice && column.tie_dia >= 0.25 * column.largest_bar && column.tie_dia >= 6;
    }
    // The count is of rows, so it can exceed the number of marks listed when marks repeat or are
    // empty.
    finding.message = text::fill(
        "قطر الكانات {} مم في {} صف أعمدة ({}) أقل من 10 مم التي يطلبها ACI لأسياخ حتى 32 مم. {}",
        {number_text(thinnest), number_text(static_cast<double>(noted.size())), finding.mark,
         british_practice
             ? "مقبول في BS 8110 (الكانة لا تقل عن ربع قطر أكبر سيخ ولا عن 6 مم) — المتّبع في "
               "الكويت والخليج."
             : "وبعضها أقل من ربع قطر أكبر سيخ أيضاً (BS 8110) — راجع التصميم."});
    findings.append(std::move(finding));
}

}  // namespace

void review_columns(const std::vector<model::Column>& columns, FindingList& findings) {
    // Receives columns with a known tie diameter below 9.5 mm for bars up to 32 mm, or below 12 mm
    // for thicker bars. A 9.5 mm tie therefore still passes in the first case.
    std::vector<ThinTies> thin_ties;
    std::string label;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const model::Column& column = columns[i];
        if (!is_positive(column.width)) continue;
        const double b = *column.width * 1000;
        // Without a positive length the section is taken as square: a width of 0.4 m alone gives
        // 400 × 400 mm.
        const Section section{column.shape == "دائري", b,
                              is_positive(column.length) ? *column.length * 1000 : b};
        row_label(label, column.mark, column.floor, i);
        const RowRef row{"columns", i, column.mark, label};

        check_ratio(section, bar_area(column.main1) + bar_area(column.main2), row, findings);
        check_bar_count(section, counted_bars(column.main1) + counted_bars(column.main2), row,
                        findings);

        // Two extremes are needed because the checks pull in opposite ways: the thinnest main bar
        // gives the strictest tie spacing, the thickest asks for the thickest tie. The optional
        // stays empty when no diameter is given, and the spacing check is then skipped.
        std::optional<double> smallest_bar;
        double largest_bar = 0;
        for (const model::Bars* bars : {&column.main1, &column.main2}) {
            if (!is_positive(bars->dia)) continue;
            smallest_bar = smallest_bar ? std::min(*smallest_bar, *bars->dia) : *bars->dia;
            largest_bar = std::max(largest_bar, *bars->dia);
        }
        if (smallest_bar && is_positive(column.tie_spacing))
            check_tie_spacing(column, section, *smallest_bar, row, findings);

        // ACI asks for 10 mm ties up to 32 mm bars, 12 mm above.
        if (is_positive(column.tie_dia) && largest_bar > 0 &&
            *column.tie_dia < (largest_bar <= 32 ? 9.5 : 12))
            thin_ties.push_back({column.mark, i, *column.tie_dia, largest_bar});
    }
    // Runs after the loop, so this finding follows those of the single rows.
    add_thin_ties_finding(thin_ties, findings);
}

}  // namespace zorv::review
