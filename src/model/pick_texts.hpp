#pragma once
// Default pick-list entries that carry a meaning for the quantities: rows are
// classified by comparing their text with these, whole and byte for byte (no
// trimming, no case folding). Renaming the entry in a project's list takes
// the meaning away from the rows that carry the new text.
#include <string_view>

namespace zorv::model::pick {

// Floors: the columns of this floor are the column necks.
inline constexpr std::string_view neck_floor = "رقاب الأعمدة";

// Column shapes: a circular column's width is its diameter.
inline constexpr std::string_view circular = "دائري";

// Excavation kinds: soil replacement, rather than digging out for backfill.
inline constexpr std::string_view soil_replacement = "إحلال تربة";

// Concrete-wall locations below ground.
inline constexpr std::string_view basement_wall = "جدار سرداب";
inline constexpr std::string_view pool_wall = "مسبح";
inline constexpr std::string_view ground_tank_wall = "خزان أرضي";

// Slab kinds.
inline constexpr std::string_view raft = "لبشة";
inline constexpr std::string_view slab_on_grade = "بلاطة على التربة";
inline constexpr std::string_view solid_slab = "سقف مصمت";
inline constexpr std::string_view flat_slab = "فلات سلاب";
inline constexpr std::string_view cantilever = "كابولي / بروز";

// Categories of miscellaneous concrete.
inline constexpr std::string_view extra_blinding = "فرشة نظافة إضافية";
inline constexpr std::string_view plinths = "دكة / طبانات";
inline constexpr std::string_view other_plain = "خرسانة عادية أخرى";
inline constexpr std::string_view other_reinforced = "خرسانة مسلحة أخرى";

// Cement types.
inline constexpr std::string_view sulphate_resisting = "مقاوم للكبريتات";
inline constexpr std::string_view ordinary = "عادي";

}  // namespace zorv::model::pick
