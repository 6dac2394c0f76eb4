#pragma once
// The status texts of the result rows. The front-end compares them byte for
// byte: a row is complete with "✓", a text that starts with "⚠" is a warning
// and one that starts with "ℹ" a note. The signs are U+2713, U+26A0 (no
// variation selector) and U+2139, each followed by one space.
#include <string_view>

namespace zorv::engine::status {

inline constexpr std::string_view complete = "✓";
inline constexpr std::string_view dimensions_missing = "⚠ أبعاد ناقصة";
inline constexpr std::string_view choose_type = "⚠ حدد النوع";
inline constexpr std::string_view diameter_without_spacing = "⚠ قطر بدون تباعد";
inline constexpr std::string_view bottom_mesh_missing = "⚠ الفرش السفلي ناقص";
inline constexpr std::string_view steel_data_incomplete = "⚠ بيانات حديد ناقصة";
inline constexpr std::string_view no_top_or_bottom = "⚠ بدون علوي/سفلي";
inline constexpr std::string_view no_stirrups = "⚠ بدون كانات";
inline constexpr std::string_view choose_floor = "⚠ حدد الدور";
inline constexpr std::string_view dense_spacing_and_length = "⚠ أدخل التباعد المكثف وطوله معاً";
inline constexpr std::string_view no_main_or_ties = "⚠ بدون رئيسي/كانات";
inline constexpr std::string_view choose_location = "⚠ حدد الموقع";
inline constexpr std::string_view steel_missing = "⚠ حديد ناقص";
inline constexpr std::string_view choose_type_and_floor = "⚠ حدد النوع/الدور";
inline constexpr std::string_view choose_category = "⚠ حدد التصنيف";
inline constexpr std::string_view choose_grade = "⚠ حدد الرتبة";
inline constexpr std::string_view fewer_than_three_dimensions = "ℹ أقل من 3 أبعاد";
inline constexpr std::string_view choose_floor_and_type = "⚠ حدد الدور/النوع";

// Beams and their parts.
inline constexpr std::string_view enter_length_or_parts = "⚠ أدخل الطول أو صفوف البحور";
inline constexpr std::string_view length_differs_from_parts =
    "⚠ الطول ≠ مجموع البحور والركائز (اعتُمد المجموع)";
inline constexpr std::string_view enter_extra_bar_length = "⚠ أدخل طول السيخ الإضافي";
inline constexpr std::string_view no_bottom_or_stirrups = "⚠ بدون سفلي/كانات";
inline constexpr std::string_view enter_support_width = "⚠ أدخل عرض الركيزة";
inline constexpr std::string_view enter_span_length = "⚠ أدخل طول البحر";
inline constexpr std::string_view enter_cantilever_length = "⚠ أدخل طول الكابولي";
inline constexpr std::string_view stirrup_diameter_missing = "⚠ قطر الكانات غير محدد";
// "✓ مستمرة {spans} بحور", then " + {cantilevers} كابولي" when there are any.
inline constexpr std::string_view continuous_before_spans = "✓ مستمرة ";
inline constexpr std::string_view continuous_after_spans = " بحور";
inline constexpr std::string_view cantilevers_before_count = " + ";
inline constexpr std::string_view cantilevers_after_count = " كابولي";

}  // namespace zorv::engine::status
