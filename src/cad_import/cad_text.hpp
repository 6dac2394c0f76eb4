#pragma once
// Texts from a drawing and its schedule tables: one normal form, and the
// readers of numbers, sections and bar texts with their messages.
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::cad_import {

struct SectionSize {
    std::string unit;  // "م", "سم" or "مم": the unit the numbers were written in
    double width = 0;  // metres
    double depth = 0;  // metres
};

struct RebarSpec {
    std::optional<double> count;
    std::optional<double> spacing;  // mm
    std::vector<std::string> notes;
    double multiplier = 1;
    double dia = 0;  // mm
};

// Arabic-Indic digits and separators to ASCII.
std::string fold_digits(std::string_view text);
// ×, and the many diameter signs, to X and Ø.
std::string fold_signs(std::string_view text);
// Digits folded, drawing codes resolved, signs folded, upper-cased, white
// space collapsed to single spaces.
std::string clean_cad_text(std::string_view text);

// The exact decimal grammar (sign, digits with an optional point, exponent,
// INF/INFINITY/NAN) on an already cleaned text; nothing when it does not fit.
// An overflowing number reads as infinity.
std::optional<double> read_decimal(std::string_view text);

// A number of a drawing text; infinity and NaN are numbers here.
[[nodiscard]] std::expected<double, std::string> parse_cad_number(std::string_view text);
// The same, with infinity and NaN refused with the same message: what every
// caller that stores or computes with the number uses.
[[nodiscard]] std::expected<double, std::string> parse_finite_cad_number(std::string_view text);

[[nodiscard]] std::expected<SectionSize, std::string> parse_section(std::string_view text);
[[nodiscard]] std::expected<RebarSpec, std::string> parse_rebar(std::string_view text);

// The run of digits and inner points at `pos`, read as a number; `pos` moves
// past the run whatever it holds.
std::optional<double> take_number(std::u32string_view chars, std::size_t& pos);

// Two decimals (the exact value rounded, ties to even), trailing zeros and
// point dropped: 2.5, 3, -0, inf, NaN.
std::string format_cad_number(double value);

// Rounded half away from zero at the sixth decimal.
double round6(double value);

}  // namespace zorv::cad_import
