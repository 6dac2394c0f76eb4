#pragma once
// The bill of quantities of one calculation and its tables by grade,
// diameter and floor. Concrete in m3, steel in tonnes.
#include <array>
#include <string>
#include <vector>

namespace zorv::boq {

struct BoqItem {
    std::string code;
    std::string desc;
    std::string unit;
    double net = 0;
    double waste = 0;  // fraction
    double gross = 0;
    std::string grade;
    std::string cement;
};

// Steel of one element group split by bar diameter.
struct SteelByElement {
    std::string element;
    std::vector<double> by_dia;  // one per bar-table row
    double unassigned = 0;
    double total = 0;
};

// Gross concrete of one grade, with each cement type.
struct ByGrade {
    std::string grade;
    double total = 0;
    double sr = 0;
    double opc = 0;
};

// Net concrete of one floor by element kind.
struct ByFloor {
    std::string floor;
    double columns = 0;
    double slabs = 0;
    double beams = 0;
    double stairs = 0;
    double misc = 0;
    double total = 0;
};

// [net, gross]
using NetGross = std::array<double, 2>;

struct SummaryResult {
    std::vector<BoqItem> earth;
    std::vector<BoqItem> plain;
    NetGross plain_total{};
    std::vector<BoqItem> rc;
    NetGross rc_total{};
    NetGross concrete_total{};
    std::vector<BoqItem> steel;
    NetGross steel_total{};
    std::vector<BoqItem> blocks;
    std::vector<BoqItem> mortar;
    std::vector<ByGrade> by_grade;
    std::array<double, 3> by_grade_total{};  // [total, sr, opc]
    std::vector<SteelByElement> by_dia;
    std::vector<double> by_dia_net;
    double by_dia_net_total = 0;
    std::vector<double> by_dia_gross;
    double by_dia_gross_total = 0;
    std::vector<ByFloor> by_floor;
};

}  // namespace zorv::boq
