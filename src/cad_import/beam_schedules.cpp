/*
 * Turns the rows of a beam table into beams of the import plan. A row is first read into a
 * BeamRow, and many cell errors are recorded without giving up the row. In a simple table a kept
 * row becomes one beam; in a continuous table it becomes a span in a chain of supports and spans.
 * After the last row, a second pass over the noted spans settles which bars run through and how
 * many beams a count means. close_part_chains comes last, because it shifts the part positions
 * that the notes hold.
 */
#include "cad_import/beam_schedules.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "cad_import/cad_text.hpp"
#include "cad_import/drawing_rows.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

using model::Bars;
using model::Beam;
using model::BeamPart;
using model::BeamPartKind;
using model::ExtraBars;

// The NUL between the two parts keeps pairs apart that would otherwise join to the same text, such
// as "B1" with "2F" and "B12" with "F".
std::string count_key(std::string_view mark, std::string_view floor) {
    std::string key(mark);
    key += '\0';
    key += floor;
    return key;
}

struct Stirrup {
    double dia = 0;
    std::optional<double> spacing;
};

// What one data row says.
struct BeamRow {
    std::size_t row = 0;
    std::string mark;
    std::string floor;
    std::optional<double> width, depth, length;
    // None for an absent cell and also for one that gave no usable bars.
    std::optional<Bars> top, bottom;
    // None for an absent cell only. A cell that was there but could not be used gives empty bars,
    // which add_span still takes as a sign of a support.
    std::optional<ExtraBars> extra_top, extra_bottom, extra_top_start;
    std::optional<Stirrup> stirrup;
    std::optional<double> count;
};

// A span of a continuous beam, kept for the pass after the last row. It refers to its beam and
// part by index, because both vectors grow while rows are read and pointers into them could
// dangle.
struct SpanNote {
    std::optional<double> length;
    std::optional<Bars> top;
    std::optional<Bars> bottom;
    std::size_t beam = 0;
    std::size_t part = 0;
    std::size_t row = 0;
};

std::string bars_text(const Bars& bars) {
    return text::fill(
        "{}Ø{}", {format_cad_number(bars.n.value_or(0)), format_cad_number(bars.dia.value_or(0))});
}

// Grows with the steel area and serves to compare bars, not to weigh them: 4Ø16 gives 1024 and
// 5Ø14 gives 980, so the latter is less steel.
double steel_measure(const Bars& bars) {
    const double n = bars.n.value_or(0), dia = bars.dia.value_or(0);
    return n * dia * dia;
}

// Decides whether a span needs stirrups of its own. A beam stirrup with legs or a dense zone
// counts as different, since a table row states neither.
bool stirrup_differs(const model::BeamStirrup& beam, const Stirrup& row) {
    if (!beam.dia || *beam.dia != row.dia) return true;
    if (beam.spacing.has_value() != row.spacing.has_value()) return true;
    if (beam.spacing && *beam.spacing != *row.spacing) return true;
    return beam.legs || beam.dense_spacing || beam.dense_length;
}

// Reads one table. The current beam, the last mark and the noted spans carry over from row to row,
// so a new table needs a new reader.
class BeamTableReader {
  public:
    BeamTableReader(const CellContext& context, ImportPlan& plan, const Profile& profile,
                    const BeamCountIndex& counts, std::string_view table_floor)
        : context_(context),
          plan_(plan),
          profile_(profile),
          counts_(counts),
          table_floor_(table_floor) {}

    void read(const std::vector<DataRow>& rows, bool continuous) {
        for (const auto& row : rows) {
            auto read = read_row(row, continuous);
            if (!read) continue;
            if (continuous)
                add_span(*read);
            else
                add_simple(*read);
        }
        if (!continuous) return;
        // Needs the complete set of spans, since a later span can change which bars run through.
        // The counts get a loop of their own, so their notes follow the bar warnings of the whole
        // table.
        for (const auto beam : beams_in_order()) {
            continuous_bars(beam, true);
            continuous_bars(beam, false);
        }
        for (const auto beam : beams_in_order())
            count_per_span(beam);
    }

  private:
    std::optional<Bars> bars_cell(const DataRow& row, Role role) {
        const auto* cell = row.first(role);
        if (cell == nullptr) return std::nullopt;
        const auto spec = rebar_cell(context_, row.row, cell->col, cell->text);
        if (!spec) return std::nullopt;
        if (!spec->count) {
            context_.record(row.row, cell->col, Severity::Error,
                            text::fill("يحتاج عدد أسياخ: «{}»", {cell->text}));
            return std::nullopt;
        }
        // The multiplier is folded into the count: 3 bars with a multiplier of 2 become 6.
        return Bars{*spec->count * spec->multiplier, spec->dia};
    }

    std::optional<ExtraBars> extra_bars_cell(const DataRow& row, Role role) {
        const auto* cell = row.first(role);
        if (cell == nullptr) return std::nullopt;
        const auto spec = rebar_cell(context_, row.row, cell->col, cell->text);
        // Empty bars and not none, to tell an unusable cell from an absent one.
        if (!spec) return ExtraBars{};
        if (!spec->count) {
            context_.record(row.row, cell->col, Severity::Error,
                            text::fill("الحديد الإضافي يحتاج عدد أسياخ: «{}»", {cell->text}));
            return ExtraBars{};
        }
        // No length is set here; the extra bars that continuous_bars adds later do carry one, that
        // of their span.
        return ExtraBars{*spec->count * spec->multiplier, spec->dia, std::nullopt};
    }

    std::optional<BeamRow> read_row(const DataRow& row, bool continuous) {
        BeamRow read;
        read.row = row.row;
        if (const auto* mark = row.first(Role::Mark)) {
            read.mark = clean_cad_text(mark->text);
            // Set before the row can be rejected further down, so that unmarked rows below follow
            // this mark and not an older one.
            last_mark_ = read.mark;
        } else if (!continuous || !last_mark_) {
            return std::nullopt;
        } else {
            // An unmarked row continues the last marked row, also one that
            // was skipped: then it is skipped with it.
            read.mark = *last_mark_;
        }
        const auto* floor = row.first(Role::Floor);
        const auto floor_text = floor != nullptr ? text::trim(floor->text) : std::string_view();
        // An absent or blank floor cell means the floor of the table.
        read.floor = floor_text.empty() ? table_floor_ : floor_text;
        std::tie(read.width, read.depth) = section_cell(context_, row);
        // An unreadable length does not drop the row. If the row is kept, the beam or span is
        // added without a length and reported for that as well.
        if (const auto* length = row.first(Role::Length)) {
            const auto value = parse_finite_cad_number(length->text);
            if (value)
                read.length = *value;
            else
                context_.record(row.row, length->col, Severity::Error, value.error());
        }
        read.top = bars_cell(row, Role::Top);
        read.bottom = bars_cell(row, Role::Bottom);
        read.extra_top = extra_bars_cell(row, Role::ExtraTop);
        read.extra_bottom = extra_bars_cell(row, Role::ExtraBottom);
        read.extra_top_start = extra_bars_cell(row, Role::ExtraTopStart);
        if (const auto* ties = row.first(Role::Ties)) {
            if (const auto spec = rebar_cell(context_, row.row, ties->col, ties->text)) {
                // The diameter is kept even when the spacing is missing, with the error recorded
                // beside it.
                read.stirrup = Stirrup{spec->dia, spec->spacing};
                if (!spec->spacing)
                    context_.record(row.row, ties->col, Severity::Error,
                                    "الكانات تحتاج تباعد (مثل Ø10@150)");
            }
        }
        // An empty index means there are no counts to compare with: rows are kept and their count
        // stays none. Otherwise a mark not counted on its floor is dropped, with one warning per
        // mark and floor however many rows repeat it.
        if (!counts_.empty()) {
            const auto* count = counts_.find(read.mark, read.floor);
            if (count == nullptr) {
                if (reported_.emplace(read.mark, read.floor).second)
                    context_.record(row.row, std::nullopt, Severity::Warn,
                                    text::fill("«{}» في الجدول وليس في مسقط الدور «{}» — لم يُضف "
                                               "لهذا الدور",
                                               {read.mark, read.floor}));
                return std::nullopt;
            }
            read.count = count->count;
        }
        return read;
    }

    // Returns an index because a reference would not survive the next push_back that makes the
    // vector grow.
    std::size_t new_beam(const BeamRow& row) {
        Beam beam;
        beam.src = cad_source_tag(row.floor);
        beam.mark = row.mark;
        beam.floor = row.floor;
        beam.count = row.count;
        beam.width = row.width;
        beam.depth = row.depth;
        beam.slab_t = profile_.slab_t;
        plan_.beams.push_back(std::move(beam));
        return plan_.beams.size() - 1;
    }

    // Makes a new beam for each row, even when a mark repeats. Fields without a cell value keep
    // the model's defaults.
    void add_simple(const BeamRow& row) {
        auto& beam = plan_.beams[new_beam(row)];
        beam.length = row.length;
        if (row.top) beam.top1 = *row.top;
        if (row.bottom) beam.bot1 = *row.bottom;
        if (row.extra_top) beam.extras.top1 = *row.extra_top;
        if (row.extra_bottom) beam.extras.bot1 = *row.extra_bottom;
        if (row.stirrup) {
            beam.stirrup.dia = row.stirrup->dia;
            beam.stirrup.spacing = row.stirrup->spacing;
        }
        if (!row.length)
            context_.record(row.row, std::nullopt, Severity::Error,
                            text::fill("الكمرة «{}» بدون طول", {row.mark}));
    }

    // Appends a support and the span, then one more support if the row has an extra top cell.
    // Neighbouring supports are expected here: close_part_chains merges them later.
    void add_span(const BeamRow& row) {
        // Compares with the current beam alone, so the spans of a beam must follow each other. The
        // same mark after another one starts a new beam.
        if (!current_ || plan_.beams[*current_].mark != row.mark ||
            plan_.beams[*current_].floor != row.floor) {
            current_ = new_beam(row);
            auto& beam = plan_.beams[*current_];
            // The bars of the first span stand in as the continuous ones until continuous_bars has
            // seen the other spans.
            if (row.top) beam.top1 = *row.top;
            if (row.bottom) beam.bot1 = *row.bottom;
            if (row.stirrup) {
                beam.stirrup.dia = row.stirrup->dia;
                beam.stirrup.spacing = row.stirrup->spacing;
            }
        }
        // Taken after new_beam, which may have moved the beams in memory.
        auto& beam = plan_.beams[*current_];
        BeamPart support;
        support.kind = BeamPartKind::Support;
        // Start bars belong to the outer support, so they are used for the first span of a beam
        // and ignored on later ones.
        if (beam.parts.empty() && row.extra_top_start) support.extras.top1 = *row.extra_top_start;
        beam.parts.push_back(std::move(support));

        BeamPart span;
        span.kind = BeamPartKind::Span;
        // A span stores a size only where it departs from the beam's. With a beam width of 250, a
        // span of 250 stores none and a span of 300 stores 300.
        if (row.width && (!beam.width || *beam.width != *row.width)) span.width = row.width;
        if (row.depth && (!beam.depth || *beam.depth != *row.depth)) span.depth = row.depth;
        span.length = row.length;
        if (row.extra_bottom) span.extras.bot1 = *row.extra_bottom;
        if (row.stirrup && stirrup_differs(beam.stirrup, *row.stirrup)) {
            span.stirrup.dia = row.stirrup->dia;
            span.stirrup.spacing = row.stirrup->spacing;
        }
        beam.parts.push_back(std::move(span));
        // Noted right after the push, while the span is still the last part; the support added
        // below would shift that.
        spans_.push_back(
            {row.length, row.top, row.bottom, *current_, beam.parts.size() - 1, row.row});

        if (row.extra_top) {
            BeamPart after;
            after.kind = BeamPartKind::Support;
            after.extras.top1 = *row.extra_top;
            beam.parts.push_back(std::move(after));
        }
        if (!row.length)
            context_.record(row.row, std::nullopt, Severity::Error,
                            text::fill("بحر بدون طول في الكمرة «{}»", {row.mark}));
    }

    // Beams of this table that have spans, in the order of their first span.
    std::vector<std::size_t> beams_in_order() const {
        std::vector<std::size_t> beams;
        for (const auto& note : spans_)
            if (std::find(beams.begin(), beams.end(), note.beam) == beams.end())
                beams.push_back(note.beam);
        return beams;
    }

    // Two slots are enough: continuous_bars adds at most once per span and side, and the first
    // slot can be taken already by the row's own extra bottom bars.
    void add_extra(const SpanNote& note, bool top, ExtraBars extra) {
        auto& extras = plan_.beams[note.beam].parts[note.part].extras;
        auto& first = top ? extras.top1 : extras.bot1;
        auto& second = top ? extras.top2 : extras.bot2;
        (first.n ? second : first) = extra;
    }

    // Settles one side of a beam. Bars that agree run through; with one diameter in all spans the
    // smallest count runs through; otherwise the most frequent bars do. What a span has beyond
    // that becomes extra bars of its length. Spans without bars on this side do not vote, and if
    // none has any, the beam is left as it is.
    void continuous_bars(std::size_t beam_index, bool top) {
        std::vector<const SpanNote*> spans;
        for (const auto& note : spans_)
            if (note.beam == beam_index) spans.push_back(&note);
        const auto bars_of = [&](const SpanNote* note) { return top ? note->top : note->bottom; };
        std::vector<std::pair<const SpanNote*, Bars>> present;
        for (const auto* note : spans)
            if (const auto bars = bars_of(note)) present.emplace_back(note, *bars);
        if (present.empty()) return;
        auto& beam = plan_.beams[beam_index];
        Bars& continuous = top ? beam.top1 : beam.bot1;
        const bool all_equal = std::all_of(present.begin(), present.end(), [&](const auto& p) {
            return p.second == present[0].second;
        });
        if (all_equal) {
            // A first span without bars of this side must not lose the
            // bars all other spans agree on.
            if (continuous == Bars{}) continuous = present[0].second;
            return;
        }
        // Holds only if no span lacks bars on this side; one gap sends the beam to the vote below.
        const bool uniform = present.size() == spans.size() &&
                             std::all_of(present.begin(), present.end(), [&](const auto& p) {
                                 return p.second.n && p.second.dia == present[0].second.dia;
                             });
        if (uniform) {
            // For 4Ø16, 6Ø16, 4Ø16 the continuous bars are 4Ø16, and the middle span gets 2Ø16
            // extra over its length.
            double least = *present[0].second.n;
            for (const auto& p : present)
                least = std::min(least, *p.second.n);
            continuous = {least, present[0].second.dia};
            for (const auto& [note, bars] : present)
                if (*bars.n > least)
                    add_extra(*note, top, {*bars.n - least, bars.dia, note->length});
            return;
        }
        const auto frequency = [&](const Bars& bars) {
            return std::count_if(present.begin(), present.end(),
                                 [&](const auto& p) { return p.second == bars; });
        };
        Bars best = present[0].second;
        for (std::size_t i = 1; i < present.size(); ++i) {
            const Bars& candidate = present[i].second;
            const auto f = frequency(candidate), best_f = frequency(best);
            // On equal frequency the lesser steel wins: with one span of 4Ø16 (1024) and one of
            // 5Ø14 (980), 5Ø14 runs through.
            if (f > best_f || (f == best_f && steel_measure(candidate) <= steel_measure(best)))
                best = candidate;
        }
        continuous = best;
        std::vector<std::pair<std::size_t, std::string>> warnings;
        for (const auto& [note, bars] : present) {
            if (bars == best) continue;
            const double best_n = best.n.value_or(0);
            // Same diameter with more bars: the surplus alone is added, without a warning. With
            // 4Ø16 running through, 6Ø16 adds 2Ø16.
            if (bars.dia == best.dia && bars.n && *bars.n > best_n) {
                add_extra(*note, top, {*bars.n - best_n, bars.dia, note->length});
                continue;
            }
            // Another diameter, or fewer bars, cannot be expressed as a surplus. The span's bars
            // are added whole on top of the continuous ones, and a warning says so.
            add_extra(*note, top, {bars.n, bars.dia, note->length});
            // Counts from 1 over the beam's spans, including those without bars on this side.
            const auto position = static_cast<std::size_t>(
                std::find(spans.begin(), spans.end(), note) - spans.begin() + 1);
            warnings.emplace_back(
                note->row,
                text::fill("الكمرة «{}» البحر {}: الحديد {} {} يختلف عن المستمر {} — أُضيف {} "
                           "إضافياً بطول البحر والمستمر يمر فيه أيضاً؛ راجعه",
                           {beam.mark, format_cad_number(static_cast<double>(position)),
                            top ? "العلوي" : "السفلي", bars_text(bars), bars_text(best),
                            bars_text(bars)}));
        }
        for (auto& [row, message] : warnings)
            context_.record(row, std::nullopt, Severity::Warn, std::move(message));
    }

    // Takes a count that divides evenly by the number of spans as one mark per span: 6 marks on a
    // beam of 3 spans mean 2 beams, while 4 marks stay 4. Beams with one span or no count are left
    // alone.
    void count_per_span(std::size_t beam_index) {
        auto& beam = plan_.beams[beam_index];
        const auto spans = static_cast<double>(
            std::count_if(beam.parts.begin(), beam.parts.end(),
                          [](const BeamPart& part) { return part.kind == BeamPartKind::Span; }));
        if (!beam.count || spans < 2) return;
        const double count = *beam.count;
        const double each = count / spans;
        // The first test also stops a count of 0, which would pass as a whole number.
        if (count < spans || each != std::floor(each)) return;
        beam.count = each;
        // Finds a note in any case, since beam_index was itself taken from spans_.
        const auto first = std::find_if(spans_.begin(), spans_.end(), [&](const SpanNote& note) {
            return note.beam == beam_index;
        });
        context_.record(first->row, std::nullopt, Severity::Note,
                        text::fill("«{}»: الرمز مكتوب {} مرات على المسقط وللكمرة {} بحور — اعتُبرت "
                                   "{} كمرة (الرمز مكتوب على كل بحر)",
                                   {beam.mark, format_cad_number(count), format_cad_number(spans),
                                    format_cad_number(each)}));
    }

    const CellContext& context_;
    ImportPlan& plan_;
    const Profile& profile_;
    const BeamCountIndex& counts_;
    std::string table_floor_;
    std::optional<std::size_t> current_;
    std::optional<std::string> last_mark_;
    std::set<std::pair<std::string, std::string>> reported_;
    std::vector<SpanNote> spans_;
};

}  // namespace

// Stores pointers into `counts`, so that vector must outlive the index and stay unchanged. For a
// repeated mark and floor the first entry wins. Marks are cleaned as in read_row, or the keys
// would not meet; floors are used as given.
BeamCountIndex::BeamCountIndex(const std::vector<BeamCount>& counts) : empty_(counts.empty()) {
    for (const auto& count : counts)
        first_.try_emplace(count_key(clean_cad_text(count.mark), count.floor), &count);
}

// Expects a mark that is already cleaned. Null means that this mark was not counted on this floor.
const BeamCount* BeamCountIndex::find(std::string_view mark, std::string_view floor) const {
    const auto found = first_.find(count_key(mark, floor));
    return found == first_.end() ? nullptr : found->second;
}

void interpret_beam_table(const CellContext& context, ImportPlan& plan, const Profile& profile,
                          const BeamCountIndex& counts, std::string_view table_floor,
                          const std::vector<DataRow>& rows, bool continuous) {
    BeamTableReader reader(context, plan, profile, counts, table_floor);
    reader.read(rows, continuous);
    // Goes over the whole plan, including beams of earlier tables. That does no harm: a chain that
    // ends in a support and has no two supports side by side comes out unchanged.
    if (continuous) close_part_chains(plan);
}

void close_part_chains(ImportPlan& plan) {
    for (auto& beam : plan.beams) {
        if (beam.parts.empty()) continue;
        // The last span needs a part after it, and the row gave none unless it had an extra top
        // cell.
        if (beam.parts.back().kind == BeamPartKind::Span) beam.parts.push_back(BeamPart{});
        std::vector<BeamPart> merged;
        for (auto& part : beam.parts) {
            // Joins the support after one span with the support before the next. Support, span,
            // support with 3Ø16, support, span becomes support, span, support with 3Ø16, span,
            // support.
            if (part.kind == BeamPartKind::Support && !merged.empty() &&
                merged.back().kind == BeamPartKind::Support) {
                // Taken over only if it has a count; otherwise the empty support before the next
                // span would wipe out the bars noted after the previous one.
                if (part.extras.top1.n) merged.back().extras.top1 = part.extras.top1;
                continue;
            }
            merged.push_back(std::move(part));
        }
        beam.parts = std::move(merged);
    }
}

}  // namespace zorv::cad_import
