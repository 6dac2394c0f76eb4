/*
 * Builds the starting settings and choice lists of a project in code, then answers lookups by
 * scanning them. The constructors fill the tables, and default_settings and default_lists hand out
 * a newly built object on each call, so changing one leaves the next untouched. Lookups go through
 * the Settings they are given, not the defaults, and take the first row that matches exactly.
 */
#include "model/settings.hpp"

#include <initializer_list>

#include "model/pick_texts.hpp"

namespace zorv::model {
namespace {

// Views let literals and pick constants mix in one list; each text is copied into a string of its
// own. The braces pick the iterator-range constructor, since a pointer to a view can't become a
// string.
std::vector<std::string> to_string_list(std::initializer_list<std::string_view> texts) {
    return {texts.begin(), texts.end()};
}

// The conversions are spelled out because a view doesn't turn into a string implicitly.
ElemGrade elem_grade_row(std::string_view element, std::string_view grade,
                         std::string_view cement) {
    return {std::string(element), std::string(grade), std::string(cement)};
}

}  // namespace

Lists::Lists()
    : ftg_types(to_string_list({"قاعدة منفصلة", "قاعدة مشتركة", "قاعدة بئر مصعد", "قاعدة سور"})),
      tb_types(to_string_list({"شناجة رابطة", "ميدة شداد (Strap)", "ميدة سور", "ميدة جار"})),
      wall_locs(to_string_list({pick::basement_wall, "بئر مصعد", pick::pool_wall,
                                pick::ground_tank_wall, "جدار ساند", "أخرى"})),
      slab_types(to_string_list(
          {pick::raft, pick::slab_on_grade, pick::solid_slab, pick::flat_slab, pick::cantilever})),
      stair_types(to_string_list({"قلبة", "بسطة"})),
      misc_cats(to_string_list(
          {pick::extra_blinding, pick::plinths, pick::other_plain, pick::other_reinforced})),
      exc_types(to_string_list({"حفر عام", "حفر قواعد", "حفر خنادق", pick::soil_replacement})),
      grades(to_string_list({"K150", "K200", "K250", "K300", "K350", "K400", "K450"})),
      shapes(to_string_list({"مستطيل", pick::circular})),
      cem_types(to_string_list({pick::sulphate_resisting, pick::ordinary})) {}

// Weights are kilograms per metre by diameter in millimetres: for 12, π/4 × 0.012² × 7850 gives
// 0.888. Grades and cements in the element rows also occur in the choice lists of Lists, so keep
// both in step. The number in a block's name is its third dimension in centimetres: 20 goes with
// 0.2.
Settings::Settings()
    : rebar{{6, 0.222},  {8, 0.395},  {10, 0.617}, {12, 0.888}, {14, 1.208}, {16, 1.578},
            {18, 1.998}, {20, 2.466}, {22, 2.984}, {25, 3.853}, {28, 4.834}, {32, 6.313}},
      floors(to_string_list({pick::neck_floor, "السرداب", "الأرضي", "الأول", "الثاني", "السطح",
                             "ملحق السطح", "السور", "حائط الشناج"})),
      elem_grade{
          elem_grade_row("فرشة النظافة", "K150", pick::sulphate_resisting),
          elem_grade_row("دكة / طبانات", "K150", pick::sulphate_resisting),
          elem_grade_row("خرسانة عادية أخرى", "K150", pick::sulphate_resisting),
          elem_grade_row("القواعد", "K300", pick::sulphate_resisting),
          elem_grade_row("الشناجات", "K300", pick::sulphate_resisting),
          elem_grade_row("رقاب الأعمدة", "K300", pick::sulphate_resisting),
          elem_grade_row("الأعمدة", "K300", pick::ordinary),
          elem_grade_row("الحوائط الخرسانية", "K300", pick::sulphate_resisting),
          elem_grade_row("اللبشة", "K300", pick::sulphate_resisting),
          elem_grade_row("البلاطات على التربة", "K300", pick::sulphate_resisting),
          elem_grade_row("الأسقف المصمتة", "K300", pick::ordinary),
          elem_grade_row("الفلات سلاب", "K350", pick::ordinary),
          elem_grade_row("الكوابيل والبروزات", "K300", pick::ordinary),
          elem_grade_row("الكمرات", "K300", pick::ordinary),
          elem_grade_row("السلالم", "K300", pick::ordinary),
          elem_grade_row("أعتاب الأبواب والشبابيك", "K250", pick::ordinary),
      },
      blocks{
          {"أسود 10", "أسود", 0.4, 0.2, 0.1, 10, 5, 0.4, 0},
          {"أسود 15", "أسود", 0.4, 0.2, 0.15, 10, 7, 0.5, 0},
          {"أسود 20", "أسود", 0.4, 0.2, 0.2, 10, 14, 0.5, 0},
          {"أبيض 10", "أبيض", 0.6, 0.2, 0.1, 3, 0, 0, 0.25},
          {"أبيض 15", "أبيض", 0.6, 0.2, 0.15, 3, 0, 0, 0.25},
          {"أبيض 20", "أبيض", 0.6, 0.2, 0.2, 3, 0, 0, 0.25},
          {"أبيض 25", "أبيض", 0.6, 0.25, 0.25, 3, 0, 0, 0.25},
      } {}

Settings default_settings() {
    return Settings();
}

Lists default_lists() {
    return Lists();
}

// Diameters are compared exactly, without rounding or interpolation: 12 gives 0.888 by default,
// while 12.5 gives 0, which callers must tell from a real weight.
double rebar_kg_per_m(const Settings& settings, double diameter) {
    for (const auto& [dia, weight] : settings.rebar)
        if (dia == diameter) return weight;
    return 0;
}

// The pointer leads into the given settings, so it must not outlive them or a change that moves
// the rows; don't pass a temporary and keep the result. Null means no row has that exact text.
const ElemGrade* find_elem_grade(const Settings& settings, std::string_view element) {
    for (const auto& row : settings.elem_grade)
        if (row.element == element) return &row;
    return nullptr;
}

// Same lifetime and null rule as find_elem_grade; of two blocks sharing a name, the earlier one
// wins.
const BlockType* find_block_type(const Settings& settings, std::string_view name) {
    for (const auto& row : settings.blocks)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace zorv::model
