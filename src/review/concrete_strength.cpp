/*
 * Turns the grade written in the settings for an element into a concrete strength in MPa. The
 * grade loses its leading K, must then match a strict decimal form, and is converted by two
 * constant factors. A failure at any step ends in fallback_fc, so callers need no error path.
 */
#include "review/concrete_strength.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace zorv::review {
namespace {

// Together with the factor below, K300 gives 300 × 0.8 × 0.0980665 = 23.53596, the same as
// fallback_fc.
constexpr double cylinder_to_cube = 0.8;
constexpr double kg_per_cm2_to_mpa = 0.0980665;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Returns the position unchanged when no digit is found, which is how the caller notices a missing
// part.
std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

// sign? (digits | digits "." digits? | "." digits) (("e" | "E") sign? digits)?
// from_chars alone would also take "inf", "nan" and hexadecimal forms.
bool is_decimal_number(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t whole_from = at;
    at = skip_digits(text, at);
    bool any_digit = at > whole_from;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction_from = ++at;
        at = skip_digits(text, at);
        // Digits on either side of the point are enough: "5." and ".5" pass, "." alone does not.
        any_digit = any_digit || at > fraction_from;
    }
    if (!any_digit) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponent_from = at;
        at = skip_digits(text, at);
        if (at == exponent_from) return false;
    }
    // Anything left over, even a trailing space, makes the whole text unreadable.
    return at == text.size();
}

std::optional<double> read_grade_number(std::string_view grade) {
    // Repeated letters are dropped too; a bare "K" leaves an empty text, which fails the next
    // test.
    while (!grade.empty() && (grade.front() == 'K' || grade.front() == 'k'))
        grade.remove_prefix(1);
    if (!is_decimal_number(grade)) return std::nullopt;
    // from_chars accepts a minus sign but not a leading plus.
    if (grade.front() == '+') grade.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(grade.data(), grade.data() + grade.size(), value);
    // A well-formed number can still be out of range, such as "1e999".
    if (result.ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double grade_fc(const model::Settings& settings, std::string_view element) {
    const model::ElemGrade* row = model::find_elem_grade(settings, element);
    if (row == nullptr) return fallback_fc;
    const auto strength = read_grade_number(row->grade);
    if (!strength || !(*strength > 0)) return fallback_fc;
    return *strength * cylinder_to_cube * kg_per_cm2_to_mpa;
}

}  // namespace zorv::review
