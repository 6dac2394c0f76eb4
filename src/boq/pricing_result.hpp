#pragma once
// The priced bill: part 1 prices the works, part 2 the materials to supply.
// A price or total that cannot be given is none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorv::boq {

struct PricedLine {
    std::string key;   // price key
    std::string code;  // empty for a line without quantity
    std::string desc;
    std::string unit;
    double qty = 0;
    std::optional<double> price;
    std::optional<double> total;
};

struct PricedSection {
    std::uint32_t no = 0;  // 0 for a section without quantities
    std::string title;
    std::uint8_t part = 1;  // 1 works, 2 materials
    std::vector<PricedLine> lines;
    std::optional<double> total;
};

struct PricingResult {
    std::vector<PricedSection> sections;
    std::optional<double> part1_total;
    std::optional<double> part2_total;
    std::vector<std::string> notes;
};

}  // namespace zorv::boq
