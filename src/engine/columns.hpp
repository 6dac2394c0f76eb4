#pragma once
#include <string_view>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// One column row: concrete in m3, weights in kg, tie length in m.
struct ColumnResult {
    double concrete = 0;
    double main1 = 0;
    double main2 = 0;
    double tie_count = 0;  // tie levels in one column
    double tie_len = 0;    // perimeter tie plus auxiliary ties of one level
    double ties = 0;       // all ties of the row
    double steel = 0;
    double ratio = 0;
    std::string_view check;
};

ColumnResult calc_column(const model::Settings& settings, const model::Column& row);

}  // namespace zorv::engine
