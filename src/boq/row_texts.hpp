#pragma once
// Default pick-list entries that the bill selects rows by. Row texts are
// compared with them whole and byte for byte: no trimming, no case folding.
#include <string_view>

namespace zorv::boq::row_text {

// Slab kinds.
inline constexpr std::string_view raft = "لبشة";
inline constexpr std::string_view slab_on_grade = "بلاطة على التربة";
inline constexpr std::string_view solid_slab = "سقف مصمت";
inline constexpr std::string_view flat_slab = "فلات سلاب";
inline constexpr std::string_view cantilever = "كابولي / بروز";

// Categories of miscellaneous concrete.
inline constexpr std::string_view plinths = "دكة / طبانات";
inline constexpr std::string_view other_plain = "خرسانة عادية أخرى";
inline constexpr std::string_view other_reinforced = "خرسانة مسلحة أخرى";

// Cement types.
inline constexpr std::string_view sulphate_resisting = "مقاوم للكبريتات";
inline constexpr std::string_view ordinary = "عادي";

}  // namespace zorv::boq::row_text
