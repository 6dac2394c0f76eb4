#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::model {

struct FloorData {
    std::string floor;
    std::optional<double> area;
    std::optional<double> height;
    std::string note;
    bool operator==(const FloorData&) const = default;
};

struct ProjectInfo {
    std::string client;
    std::string name;
    std::string area;
    std::string block;
    std::string plot_no;
    std::string street;
    std::string land_area;
    std::string consultant;
    std::string contractor;
    std::string project_type;
    std::string floors_count;
    std::string date;
    std::string revision;
    std::string prepared_by;
    std::string checked_by;
    std::string notes;
    std::vector<FloorData> floor_data;
    std::string company;
    bool operator==(const ProjectInfo&) const = default;
};

// A price key of the priced bill and the price of one unit.
using UnitPrice = std::pair<std::string, double>;

struct Pricing {
    std::vector<UnitPrice> unit_prices;
    bool operator==(const Pricing&) const = default;
};

// The take-off document. A default-constructed Project is what reading an
// empty object gives: default settings, default backfill, empty tables.
struct Project {
    ProjectInfo info;
    Settings settings;
    std::vector<Excavation> excavation;
    Backfill backfill;
    std::vector<Footing> footings;
    std::vector<TieBeam> tie_beams;
    std::vector<Column> columns;
    std::vector<ConcreteWall> walls;
    std::vector<Slab> slabs;
    std::vector<Beam> beams;
    std::vector<Stair> stairs;
    std::vector<MiscConcrete> misc;
    std::vector<Blockwork> blockwork;
    std::vector<Opening> openings;
    Pricing pricing;

    // A new project with this name and a floor row for each default floor.
    static Project create(std::string name);
    bool operator==(const Project&) const = default;
};

// Rebuilds info.floor_data from settings.floors: one row per listed floor,
// in order, reusing the first old row of the same name byte for byte.
void sync_floor_data(Project& project);
// True when sync_floor_data would leave the project as it is: a row per
// listed floor, in order. A floor list that names a floor twice answers
// false, whatever the rows: telling whether the repeated rows are equal byte
// for byte is not worth it for so rare a list.
bool floor_data_in_sync(const Project& project);

}  // namespace zorv::model
