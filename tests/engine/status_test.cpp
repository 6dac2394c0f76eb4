/*
 * Checks the bytes of the status texts, because a lookalike sign or a lost combining mark is hard
 * to see in an editor. The signs are spelled as UTF-8 escapes and compared with the start of the
 * listed texts.
 */
#include "engine/status.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace zorv::engine {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view check_mark = "\xE2\x9C\x93"sv;     // U+2713
constexpr std::string_view warning_sign = "\xE2\x9A\xA0 "sv;  // U+26A0, then a space
constexpr std::string_view information = "\xE2\x84\xB9 "sv;   // U+2139, then a space

// The text continuous_before_spans is left out: it opens with a check mark, which the loop below
// would reject, so it has its own expectation.
const std::string_view all_texts[] = {
    status::complete,
    status::dimensions_missing,
    status::choose_type,
    status::diameter_without_spacing,
    status::bottom_mesh_missing,
    status::steel_data_incomplete,
    status::no_top_or_bottom,
    status::no_stirrups,
    status::choose_floor,
    status::dense_spacing_and_length,
    status::no_main_or_ties,
    status::choose_location,
    status::steel_missing,
    status::choose_type_and_floor,
    status::choose_category,
    status::choose_grade,
    status::fewer_than_three_dimensions,
    status::choose_floor_and_type,
    status::enter_length_or_parts,
    status::length_differs_from_parts,
    status::enter_extra_bar_length,
    status::no_bottom_or_stirrups,
    status::enter_support_width,
    status::enter_span_length,
    status::enter_cantilever_length,
    status::stirrup_diameter_missing,
};

TEST(Status, SignsAreSingleCodePointsFollowedByASpace) {
    EXPECT_EQ(status::complete, check_mark);
    EXPECT_EQ(status::continuous_before_spans.substr(0, 4), "\xE2\x9C\x93 "sv);
    for (const auto text : all_texts) {
        // The bare check mark has no space or words after it.
        if (text == status::complete) continue;
        // Positions count bytes: three for the sign and one for the space.
        const auto sign = text.substr(0, 4);
        EXPECT_TRUE(sign == warning_sign || sign == information) << text;
        // U+FE0F is an invisible selector that asks for the emoji form of a sign; with it the text
        // would no longer compare equal.
        EXPECT_EQ(text.find("\xEF\xB8\x8F"sv), std::string_view::npos) << text;  // U+FE0F
    }
    // The loop accepts either sign, so this pins the milder one.
    EXPECT_TRUE(status::fewer_than_three_dimensions.starts_with(information));
}

TEST(Status, ArabicMarksAreKept) {
    // alef then fathatan (U+064B)
    EXPECT_TRUE(status::dense_spacing_and_length.ends_with("\xD8\xA7\xD9\x8B"sv));
    // damma (U+064F) on the taa, and the not-equal sign (U+2260)
    EXPECT_NE(status::length_differs_from_parts.find("\xD8\xAA\xD9\x8F"sv), std::string_view::npos);
    // Finding a position other than npos means the bytes are present.
    EXPECT_NE(status::length_differs_from_parts.find("\xE2\x89\xA0"sv), std::string_view::npos);
}

}  // namespace
}  // namespace zorv::engine
