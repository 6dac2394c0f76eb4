#pragma once
// Small builders shared by the import's tests.
#include <string>
#include <vector>

#include "cad_import/records.hpp"

namespace zorv::cad_import::testing {

inline RawTable raw_table(std::string kind, std::string floor, Cells cells) {
    RawTable table;
    table.kind = std::move(kind);
    table.floor = std::move(floor);
    table.cells = std::move(cells);
    return table;
}

// The messages of a list of issues, in order.
template <class Issues>
std::vector<std::string> messages(const Issues& issues) {
    std::vector<std::string> out;
    for (const auto& issue : issues)
        out.push_back(issue.message);
    return out;
}

}  // namespace zorv::cad_import::testing
