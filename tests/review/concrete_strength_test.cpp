/*
 * Checks how grade_fc turns the grade text in an element's settings row into a strength. The
 * parameterised cases write one grade into the beams' row, look the beams up again and compare the
 * result, with one table for readable text, one for text that falls back and one for non-finite
 * values. Two plain tests then cover the lookup itself, when the element has no row and when it
 * has two.
 */
#include "review/concrete_strength.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zorv::review {
namespace {

constexpr std::string_view beams = "الكمرات";

// Overwrites the grade in the row that the default settings already hold, so the list keeps its
// length and order. With no beams row the grade would have no effect.
model::Settings with_beam_grade(std::string grade) {
    model::Settings settings;
    for (auto& row : settings.elem_grade)
        if (row.element == beams) row.grade = std::move(grade);
    return settings;
}

struct GradeCase {
    const char* grade;
    double fc;
};

class GradeFcTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeFcTest, ReadsTheCubeStrength) {
    EXPECT_DOUBLE_EQ(grade_fc(with_beam_grade(GetParam().grade), beams), GetParam().fc);
}

INSTANTIATE_TEST_SUITE_P(Readable, GradeFcTest,
                         ::testing::Values(GradeCase{"K300", 23.53596}, GradeCase{"K350", 27.45862},
                                           GradeCase{"K250", 19.6133}, GradeCase{"k250", 19.6133},
                                           GradeCase{"KkK250", 19.6133}, GradeCase{"250", 19.6133},
                                           GradeCase{"K+250", 19.6133}, GradeCase{"K250.", 19.6133},
                                           GradeCase{"K2.5e2", 19.6133},
                                           GradeCase{"K.25E+3", 19.6133},
                                           GradeCase{"K2500e-1", 19.6133},
                                           GradeCase{"K1", 0.0784532}));

// Every unreadable or non-positive grade falls back to K300.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, GradeFcTest,
    ::testing::Values(GradeCase{"C30", fallback_fc}, GradeCase{"K-300", fallback_fc},
                      GradeCase{"K0", fallback_fc}, GradeCase{"K-0", fallback_fc},
                      GradeCase{"", fallback_fc}, GradeCase{"K", fallback_fc},
                      GradeCase{"K.", fallback_fc}, GradeCase{"K 300", fallback_fc},
                      GradeCase{"K300 ", fallback_fc}, GradeCase{"K300MPa", fallback_fc},
                      GradeCase{"K+-300", fallback_fc}, GradeCase{"K3e", fallback_fc},
                      GradeCase{"Ke3", fallback_fc}, GradeCase{"K0x12c", fallback_fc},
                      GradeCase{"K٣٠٠", fallback_fc},
                      // Too large or too small for a double.
                      GradeCase{"K1e400", fallback_fc}, GradeCase{"K1e-400", fallback_fc}));

// Not-a-number and infinity are no strength: they would otherwise reach the
// minimum-steel message as "inf".
INSTANTIATE_TEST_SUITE_P(
    NonFinite, GradeFcTest,
    ::testing::Values(GradeCase{"Kinf", fallback_fc}, GradeCase{"KInfinity", fallback_fc},
                      GradeCase{"K+INF", fallback_fc}, GradeCase{"Knan", fallback_fc},
                      GradeCase{"KNaN", fallback_fc}, GradeCase{"inf", fallback_fc}));

TEST(GradeFcTest, MissingElementRowFallsBack) {
    model::Settings settings;
    std::erase_if(settings.elem_grade, [](const auto& row) { return row.element == beams; });
    EXPECT_DOUBLE_EQ(grade_fc(settings, beams), fallback_fc);
}

TEST(GradeFcTest, FirstRowOfTheElementCounts) {
    model::Settings settings = with_beam_grade("K350");
    // The second row lands behind the K350 row; a lookup that took the last match would return
    // 19.6133 here.
    settings.elem_grade.push_back({std::string(beams), "K250", "عادي"});
    EXPECT_DOUBLE_EQ(grade_fc(settings, beams), 27.45862);
    EXPECT_DOUBLE_EQ(grade_fc(settings, "الشناجات"), 23.53596);
}

}  // namespace
}  // namespace zorv::review
