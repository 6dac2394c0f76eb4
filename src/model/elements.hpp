/*
 * Holds element rows as plain values with no behaviour beyond equality. Numbers are optional, so
 * an empty cell stays distinct from a zero; text has no such state, and an empty string is its
 * blank. Reinforcement comes in as the small groups of model/bar_sets.hpp, and a beam owns a
 * further list of parts. The defaulted comparisons take in a new member by themselves, but the key
 * tables in model/fields.hpp do not: a member added here has to be added there as well.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/bar_sets.hpp"

namespace zorv::model {

// Rows of the element tables. Lengths in metres; a number that was not
// entered is not given (null). `src` is empty for a typed row and
// "cad:<floor>" for a row the CAD import made.

struct Excavation {
    std::string desc;
    std::string kind;
    std::optional<double> count;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> depth;
    // Two numbers that are not given compare equal, while not given and 0 differ: a row without a
    // depth is not equal to one with depth 0. A NaN makes a row unequal even to itself.
    bool operator==(const Excavation&) const = default;
};

struct ManualAdjust {
    std::string desc;
    std::optional<double> volume;
    std::string note;
    bool operator==(const ManualAdjust&) const = default;
};

// Which buried volumes the backfill deducts.
struct Backfill {
    // Six of the nine flags start true; raft, sog and misc_plain start false. They are plain
    // booleans, so unlike the numbers they cannot be not given.
    bool deduct_blinding = true;
    bool deduct_footings = true;
    bool deduct_tie_beams = true;
    bool deduct_necks = true;
    bool deduct_basement_walls = true;
    bool deduct_raft = false;
    bool deduct_sog = false;
    bool deduct_misc_plain = false;
    bool deduct_manual = true;
    // Independent of deduct_manual in this type: clearing the flag leaves the rows in place.
    std::vector<ManualAdjust> manual;
    bool operator==(const Backfill&) const = default;
};

struct Footing {
    // Takes part in the comparison, so a typed row and an imported one with the same sizes are not
    // equal.
    std::string src;
    std::string mark;
    std::string kind;
    std::optional<double> count;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> depth;
    Mesh bot_l;
    Mesh bot_b;
    Mesh top_l;
    Mesh top_b;
    bool operator==(const Footing&) const = default;
};

// Width and depth come before length here, while Footing starts with length. All are optional
// doubles, so values given by position in the wrong order still compile.
struct TieBeam {
    std::string mark;
    std::string kind;
    std::optional<double> count;
    std::optional<double> width;
    std::optional<double> depth;
    std::optional<double> length;
    Bars top;
    Bars bot;
    ExtraBars extra_top;
    ExtraBars extra_bot;
    Bars side;
    Stirrup stirrup;
    bool operator==(const TieBeam&) const = default;
};

struct Column {
    std::string src;
    std::string mark;
    std::string floor;
    std::string shape;
    std::optional<double> count;
    std::optional<double> width;
    std::optional<double> length;
    std::optional<double> height;
    Bars main1;
    Bars main2;
    std::optional<double> tie_dia;
    std::optional<double> tie_spacing;
    std::optional<double> helper_ties;
    std::optional<double> dense_spacing;
    std::optional<double> dense_length;
    bool operator==(const Column&) const = default;
};

struct ConcreteWall {
    std::string mark;
    std::string location;
    std::optional<double> count;
    std::optional<double> length;
    std::optional<double> height;
    std::optional<double> thickness;
    std::optional<double> openings;
    std::optional<double> faces;
    Mesh vertical;
    Mesh horizontal;
    bool operator==(const ConcreteWall&) const = default;
};

struct Slab {
    std::string src;
    std::string mark;
    std::string kind;
    std::string floor;
    std::optional<double> count;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> thickness;
    std::optional<double> openings;
    Mesh bot_x;
    Mesh bot_y;
    Mesh top_x;
    Mesh top_y;
    ExtraBars extra;
    bool operator==(const Slab&) const = default;
};

struct Stair {
    std::string mark;
    std::string floor;
    std::string kind;
    std::optional<double> count;
    std::optional<double> going;
    std::optional<double> rise;
    std::optional<double> width;
    std::optional<double> thickness;
    Mesh main;
    Mesh dist;
    Mesh top;
    bool operator==(const Stair&) const = default;
};

// The role of one part of a continuous beam.
enum class BeamPartKind { Support, Span, Cantilever };

struct BeamPart {
    // A part made by default is a Support; the kind has no not-given state.
    BeamPartKind kind = BeamPartKind::Support;
    std::string floor;
    std::optional<double> width;
    std::optional<double> depth;
    std::optional<double> slab_t;
    std::optional<double> length;
    BeamExtras extras;
    BeamStirrup stirrup;
    bool operator==(const BeamPart&) const = default;
};

struct Beam {
    std::string src;
    std::string mark;
    std::string floor;
    std::optional<double> count;
    std::optional<double> width;
    std::optional<double> depth;
    std::optional<double> slab_t;
    std::optional<double> length;
    Bars top1;
    Bars top2;
    Bars bot1;
    Bars bot2;
    Bars side;
    BeamExtras extras;
    BeamStirrup stirrup;
    // The order counts in the comparison: the same parts in another order make a different beam.
    std::vector<BeamPart> parts;
    bool operator==(const Beam&) const = default;
};

struct MiscConcrete {
    std::string desc;
    std::string category;
    std::string floor;
    std::string grade;
    std::optional<double> count;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> est_ratio;
    std::string cement;
    bool operator==(const MiscConcrete&) const = default;
};

struct Blockwork {
    std::string src;
    std::string floor;
    std::string block_type;
    std::string desc;
    std::optional<double> count;
    std::optional<double> length;
    std::optional<double> height;
    bool operator==(const Blockwork&) const = default;
};

struct Opening {
    std::string src;
    std::string floor;
    std::string block_type;
    std::string desc;
    std::optional<double> count;
    std::optional<double> width;
    std::optional<double> height;
    // value_or(true) gives this meaning. has_value() does not, being true for a stored false as
    // well, and the comparison still tells not given from true.
    std::optional<bool> lintel;  // not given: a lintel, as for true
    bool operator==(const Opening&) const = default;
};

}  // namespace zorv::model
