#pragma once
// Beam schedules into beams: one row a simple beam, or consecutive rows the
// spans of a continuous beam.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cad_import/records.hpp"
#include "cad_import/schedule_cells.hpp"

namespace zorv::cad_import {

// The drawing's beam counts by cleaned mark and floor: the first entry of each.
class BeamCountIndex {
  public:
    explicit BeamCountIndex(const std::vector<BeamCount>& counts);
    bool empty() const { return empty_; }
    const BeamCount* find(std::string_view mark, std::string_view floor) const;

  private:
    std::unordered_map<std::string, const BeamCount*> first_;
    bool empty_ = true;
};

void interpret_beam_table(const CellContext& context, ImportPlan& plan, const Profile& profile,
                          const BeamCountIndex& counts, std::string_view table_floor,
                          const std::vector<DataRow>& rows, bool continuous);

// Ends every beam of the plan that has parts with a support and merges runs
// of supports into their first.
void close_part_chains(ImportPlan& plan);

}  // namespace zorv::cad_import
