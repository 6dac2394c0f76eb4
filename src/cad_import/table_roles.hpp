#pragma once
// Which row of a schedule table holds the headings and what each column holds.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cad_import/floors.hpp"
#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// The role a heading gives its column in a table of this kind.
std::optional<Role> header_role(std::string_view kind, std::string_view heading);
// The roles a table of this kind admits (only Ignore for another kind).
std::span<const Role> roles_for_kind(std::string_view kind);
// A template's pair for the heading (its role unchecked), else header_role.
std::optional<Role> cell_role(const TableTemplate* table_template, std::string_view kind,
                              std::string_view heading);
bool is_floor_word(const std::vector<std::string>& row, std::size_t column);
// Size, Main or Ties from the data cells of a column, from row `first` on.
std::optional<Role> infer_column_role(const Cells& cells, std::size_t column, std::size_t first);
std::vector<Role> mapping_roles(const Cells& cells, std::string_view kind,
                                const TableTemplate* table_template, std::size_t header,
                                std::optional<std::size_t> sub);

TableMapping guess_mapping(const RawTable& table, const std::vector<TableTemplate>& templates,
                           const FloorTest& same_floor);
// The input's mapping of each table where it gives one, a guess elsewhere.
std::vector<TableMapping> resolve_mappings(const std::vector<RawTable>& tables,
                                           const std::vector<TableMapping>& maps,
                                           const std::vector<TableTemplate>& templates,
                                           const model::Project& project, const Profile& profile);

// A cell that is blank or only dashes and underscores counts as empty.
bool is_empty_cell(std::string_view text);

}  // namespace zorv::cad_import
