#pragma once
#include <cstddef>
#include <string>

namespace zorv::bench {

// The two CSV texts of a large CAD export: `records` quantity records over
// six floors (two written in Arabic forms that need folding) and `tables`
// schedule tables, a quarter of each kind, whose marks are those of the
// drawing. The same sizes always give the same texts.
struct SyntheticExport {
    std::string quantities;
    std::string tables;
};

SyntheticExport synthetic_export(std::size_t records = 20000, std::size_t tables = 200);

}  // namespace zorv::bench
