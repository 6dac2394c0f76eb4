/*
 * Plain value types that carry a CAD import from the screen's request to its result. ImportInput
 * bundles the two source texts with the profile, templates, mappings and cell edits; ImportRun
 * bundles the resulting ImportPlan with the tables, the mappings and the problems found. The types
 * hold data and defaults but no checks, so indexes, roles and counts have to be validated by the
 * code that uses them. Equality is defaulted throughout and compares member by member.
 */
#pragma once
// The records of a CAD import: what the import screen sends (the input, the
// office profile, table templates and mappings, cell edits) and what a run
// hands back (the plan, the tables as read, issues, counts, the preview).
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/elements.hpp"

namespace zorv::cad_import {

using TextPair = std::pair<std::string, std::string>;

// What a column of a schedule table holds.
enum class Role {
    // Ignore is the zero value, so roles added by resizing a vector start as ignored columns.
    // EnumNames<Role> lists the names in this same order; a new role needs its name at the
    // matching position there.
    Ignore,
    Mark,
    Floor,
    Count,
    Span,
    Size,
    Width,
    Depth,
    Length,
    Main,
    Ties,
    Top,
    Bottom,
    BottomL,
    BottomB,
    TopL,
    TopB,
    ExtraTop,
    ExtraBottom,
    ExtraTopStart,
};

// The order matches the names in EnumNames<Severity>, and the issue records below start as Error
// unless told otherwise.
enum class Severity { Error, Warn, Note };

// An office's drawing conventions. A default-constructed Profile is the
// default profile.
struct Profile {
    std::string office;
    // Drawing text first, project floor second. Several spellings may lead to one floor, as FIRST
    // and 1ST do. map_floor ignores case and outer white space, so such variants need no pair of
    // their own. Order matters there: the first of two equal keys wins.
    std::vector<TextPair> floor_map{{"FOUNDATION", "رقاب الأعمدة"},
                                    {"BASEMENT", "السرداب"},
                                    {"GROUND", "الأرضي"},
                                    {"FIRST", "الأول"},
                                    {"1ST", "الأول"},
                                    {"SECOND", "الثاني"},
                                    {"2ND", "الثاني"},
                                    {"SECOUND", "الثاني"},
                                    {"ROOF", "السطح"},
                                    {"TOP", "السطح"}};
    // Code first, block name second. A vector rather than a map keeps the order and does not
    // prevent a repeated code.
    std::vector<TextPair> wall_types{{"EXT_25", "أبيض 25"},
                                     {"EXT_20", "أبيض 20"},
                                     {"INT_20", "أسود 20"},
                                     {"INT_15", "أسود 15"},
                                     {"INT_10", "أسود 10"}};
    std::string door_block = "أسود 15";
    std::string window_block = "أبيض 20";
    std::string slab_kind = "سقف مصمت";
    // Compared exactly by the defaulted equality, so two profiles differ on the smallest rounding
    // difference, and a NaN here makes a profile unequal to itself.
    double slab_t = 0.2;
    bool operator==(const Profile&) const = default;
};

inline Profile default_profile() {
    return {};
}

// Roles are tied to column texts here, while TableMapping ties them to positions, so a template
// does not depend on the order of a table's columns.
struct TableTemplate {
    std::string kind;
    std::vector<std::pair<std::string, Role>> roles;
    bool operator==(const TableTemplate&) const = default;
};

// The office text inside the profile identifies the entry; the templates have no key of their own
// and are replaced together with it.
struct SavedProfile {
    Profile profile;
    std::vector<TableTemplate> templates;
    bool operator==(const SavedProfile&) const = default;
};

// The roles are a plain list whose length is not tied to the table's width, so check it before
// indexing by column.
struct TableMapping {
    std::uint64_t header_row = 0;
    // None means no second header row; 0 would be a real row index.
    std::optional<std::uint64_t> sub_row;
    std::vector<Role> roles;
    bool operator==(const TableMapping&) const = default;
};

// A correction of one table cell: table, row, column, new text.
using CellEdit = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::string>;

// maps and edits refer to tables by number or position, not by name, so they fit just the tables
// text they were made for.
struct ImportInput {
    std::string quantities;
    std::string tables;
    Profile profile;
    std::vector<TableTemplate> templates;
    std::vector<TableMapping> maps;
    std::vector<CellEdit> edits;
    bool operator==(const ImportInput&) const = default;
};

// Cell texts row by row; rows may differ in length.
using Cells = std::vector<std::vector<std::string>>;

// One schedule table of tables_raw.csv.
struct RawTable {
    // Project, floor, kind and part are separate members, and nothing here enforces that their
    // combination is unique.
    std::string project;
    std::string floor;
    std::string kind;
    std::uint32_t part = 1;
    Cells cells;
    bool operator==(const RawTable&) const = default;
};

struct ReadError {
    std::uint64_t line = 0;
    std::string message;
    bool operator==(const ReadError&) const = default;
};

// The table index of a cell issue that belongs to no table.
inline constexpr std::uint64_t no_table = std::numeric_limits<std::uint64_t>::max();

struct CellIssue {
    std::uint64_t table = 0;
    std::uint64_t row = 0;
    // None when the issue names no single column; column 0 stays a valid value.
    std::optional<std::uint64_t> col;
    Severity sev = Severity::Error;
    std::string message;
    bool operator==(const CellIssue&) const = default;
};

// Unlike CellIssue, this one locates its problem by sheet and field text, with an optional row and
// a source line that stays 0 until set.
struct ImportIssue {
    std::string sheet;
    std::optional<std::uint64_t> row;
    std::string field;
    Severity sev = Severity::Error;
    std::string message;
    std::uint64_t line = 0;
    bool operator==(const ImportIssue&) const = default;
};

struct BeamCount {
    std::string floor;
    std::string mark;
    // A double, so a fractional count is kept rather than cut to a whole number.
    double count = 0;
    std::uint64_t line = 0;
    bool operator==(const BeamCount&) const = default;
};

struct ImportPlan {
    std::vector<std::string> floors;
    std::vector<model::Blockwork> blockwork;
    std::vector<model::Opening> openings;
    std::vector<model::Slab> slabs;
    std::vector<model::Column> columns;
    std::vector<model::Footing> footings;
    std::vector<model::Beam> beams;
    std::vector<BeamCount> beam_counts;
    std::vector<ImportIssue> issues;
    // Text and value pairs in order of insertion; a repeated text is kept as a second pair, so a
    // lookup must decide how to treat it.
    std::vector<std::pair<std::string, double>> slab_perimeter;
    bool operator==(const ImportPlan&) const = default;
};

// The three counts and the before and after values are stored independently: nothing here derives
// one from another.
struct ImportChange {
    std::string sheet;
    std::string floor;
    std::uint64_t removed = 0;
    std::uint64_t added = 0;
    std::uint64_t kept = 0;
    std::string measure;
    std::string unit;
    double before = 0;
    double after = 0;
    bool operator==(const ImportChange&) const = default;
};

struct ImportRun {
    ImportPlan plan;
    std::vector<RawTable> tables;
    std::vector<TableMapping> maps;
    std::vector<CellIssue> cell_issues;
    std::vector<std::pair<std::string, ReadError>> read_errors;
    // None when there is no fatal message. An empty text is still a value, so test for presence,
    // not for length.
    std::optional<std::string> fatal;
    // Stored totals that do not follow the issue lists by themselves; code that changes the lists
    // must update them too.
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::vector<ImportChange> changes;
    bool operator==(const ImportRun&) const = default;
};

struct CadExport {
    std::string folder;
    std::string project;
    std::uint64_t modified = 0;
    std::string quantities;
    // None and an empty text are different states here, while quantities is always a text.
    std::optional<std::string> tables;
    bool operator==(const CadExport&) const = default;
};

}  // namespace zorv::cad_import
