#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorv::model {

// Pick-lists of the input forms. A default-constructed Lists holds the
// default lists.
struct Lists {
    std::vector<std::string> ftg_types;
    std::vector<std::string> tb_types;
    std::vector<std::string> wall_locs;
    std::vector<std::string> slab_types;
    std::vector<std::string> stair_types;
    std::vector<std::string> misc_cats;
    std::vector<std::string> exc_types;
    std::vector<std::string> grades;
    std::vector<std::string> shapes;
    std::vector<std::string> cem_types;

    Lists();
    bool operator==(const Lists&) const = default;
};

// Concrete grade and cement type of one bill element.
struct ElemGrade {
    std::string element;
    std::string grade;
    std::string cement;
    bool operator==(const ElemGrade&) const = default;
};

struct BlockType {
    std::string name;
    std::string family;
    double length = 0;
    double height = 0;
    double thickness = 0;
    double joint_mm = 0;
    double cement_bags_per_1000 = 0;
    double sand_m3_per_1000 = 0;
    double adhesive_bags_per_m3 = 0;
    bool operator==(const BlockType&) const = default;
};

// A bar diameter (mm) and its weight (kg/m).
using RebarWeight = std::pair<double, double>;

// The take-off settings of one project. A default-constructed Settings holds
// the defaults every new project starts with.
struct Settings {
    std::vector<RebarWeight> rebar;
    double cov_f = 75;
    double cov_tb = 50;
    double cov_c = 40;
    double cov_w = 40;
    double cov_b = 30;
    double cov_s = 25;
    double cov_st = 25;
    double lapf = 50;
    double ancf = 40;
    double hkf = 10;
    double stock = 12;
    double topleg = 0.2;
    double bl_off = 0.1;
    double bl_t = 0.1;
    double wst_c = 0.05;
    double wst_s = 0.05;
    double wst_b = 0.03;
    double truck = 19;
    double bulk = 1.25;
    double lin_brg = 0.2;
    double lin_d = 0.2;
    double lin_n = 4;
    double lin_dia = 10;
    double lin_sd = 8;
    double lin_ss = 200;
    double lin_cover_total = 0.05;
    double lin_default_t = 0.2;
    double ratio_lo = 80;
    double ratio_hi = 130;
    double bm_topx = 0.33;
    double bm_botx = 0.8;
    double stair_rise = 0.16;
    std::vector<std::string> floors;
    Lists lists;
    std::vector<ElemGrade> elem_grade;
    std::vector<BlockType> blocks;

    Settings();
    bool operator==(const Settings&) const = default;
};

Settings default_settings();
Lists default_lists();

// Weight per metre of a bar diameter from the bar table; 0 when the table
// does not hold it.
double rebar_kg_per_m(const Settings& settings, double diameter);
// The row of an element or block type, by exact bytes; nullptr when none.
const ElemGrade* find_elem_grade(const Settings& settings, std::string_view element);
const BlockType* find_block_type(const Settings& settings, std::string_view name);

}  // namespace zorv::model
