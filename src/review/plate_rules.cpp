/*
 * Checks slabs, footings and stairs as plates. Each review function skips rows without a positive
 * thickness or a single complete mesh, wraps the row in a Plate with its thickness in millimetres,
 * and then runs the shared checks for minimum steel and bar spacing. The functions differ in which
 * meshes they add up for a direction and which ones they hold to the spacing limit.
 */
#include "review/plate_rules.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "review/message_text.hpp"
#include "review/reinforcement.hpp"
#include "review/rules.hpp"
#include "text/message_fill.hpp"

namespace zorv::review {
namespace {

// One plate row under review: its thickness h (mm) and the name its
// messages begin with.
struct Plate {
    // Views the label string of the calling loop, so a Plate must not outlive the current row.
    RowRef row;
    std::string_view name;
    double h;
};

struct LabelledMesh {
    std::string_view text;
    // A reference, so the mesh has to live as long as the call that checks it.
    const model::Mesh& mesh;
};

// One complete mesh is enough to review the row. From then on a direction without steel counts as
// a shortfall rather than as missing data.
bool any_complete(std::initializer_list<const model::Mesh*> meshes) {
    return std::ranges::any_of(meshes, [](const model::Mesh* mesh) { return is_complete(*mesh); });
}

// plate.as_min: the meshes of one direction together against 0.0018 · h per metre.
void check_plate_as_min(std::string_view direction,
                        std::initializer_list<const model::Mesh*> meshes, const Plate& plate,
                        FindingList& findings) {
    double as = 0;
    for (const model::Mesh* mesh : meshes)
        as += area_per_metre(*mesh);
    // Per metre of width: a 200 mm plate needs 0.0018 × 200 × 1000 = 360 mm²/m, and with the 2%
    // allowance below it is reported under 352.8.
    const double as_min = 0.0018 * plate.h * 1000;
    if (as >= 0.98 * as_min) return;
    // A sum of exactly 0 is worded as "none" instead of being printed as a number.
    const std::string provided =
        as == 0 ? std::string("لا يوجد") : text::fill("{} مم²/م", {whole_number_text(as)});
    findings.add_finding(
        rules::plate_as_min, plate.row,
        text::fill(
            "{} {}: حديد الاتجاه {} ({}) أقل من الحد الأدنى 0.0018 × السماكة = {} مم²/م (سماكة {} "
            "مم).",
            {plate.name, plate.row.label, direction, provided, whole_number_text(as_min),
             number_text(plate.h)}));
}

// plate.spacing: each given bar spacing against the smaller of 3 · h and 450 mm.
void check_plate_spacing(std::initializer_list<LabelledMesh> meshes, const Plate& plate,
                         FindingList& findings) {
    // Three thicknesses govern up to 150 mm: a 120 mm plate is limited to 360 mm, while a 200 mm
    // one is capped at 450.
    const double smax = std::min(3 * plate.h, 450.0);
    for (const auto& [text, mesh] : meshes) {
        // A spacing without a diameter does not describe a given mesh, so it is not judged.
        if (!is_positive(mesh.spacing) || !mesh.dia) continue;
        // Goes on to the next mesh, so one row can raise a separate finding for each mesh that is
        // too wide.
        if (*mesh.spacing <= smax + 0.5) continue;
        findings.add_finding(
            rules::plate_spacing, plate.row,
            text::fill(
                "{} {}: تباعد {} {} مم أكبر من الحد الأقصى {} مم (الأقل من 3 × السماكة و 450 مم).",
                {plate.name, plate.row.label, text, number_text(*mesh.spacing),
                 number_text(smax)}));
    }
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

void review_slabs(const std::vector<model::Slab>& slabs, FindingList& findings) {
    std::string label;
    for (std::size_t i = 0; i < slabs.size(); ++i) {
        const model::Slab& slab = slabs[i];
        // Slabs on the ground are not designed as suspended plates.
        if (contains(slab.kind, "على التربة")) continue;
        if (!is_positive(slab.thickness) ||
            !any_complete({&slab.bot_x, &slab.bot_y, &slab.top_x, &slab.top_y}))
            continue;
        row_label(label, slab.mark, slab.floor, i);
        // The kind text only changes the name used in the messages; the limits are the same for
        // both names.
        const Plate plate{{"slabs", i, slab.mark, label},
                          contains(slab.kind, "لبشة") ? "اللبشة" : "البلاطة",
                          *slab.thickness * 1000};
        // Top and bottom steel count together: 200 and 180 mm²/m satisfy a minimum of 360 although
        // neither would alone.
        check_plate_as_min("X", {&slab.bot_x, &slab.top_x}, plate, findings);
        check_plate_as_min("Y", {&slab.bot_y, &slab.top_y}, plate, findings);
        check_plate_spacing({{"الحديد السفلي X", slab.bot_x},
                             {"الحديد السفلي Y", slab.bot_y},
                             {"الحديد العلوي X", slab.top_x},
                             {"الحديد العلوي Y", slab.top_y}},
                            plate, findings);
    }
}

void review_footings(const std::vector<model::Footing>& footings, FindingList& findings) {
    std::string label;
    for (std::size_t i = 0; i < footings.size(); ++i) {
        const model::Footing& footing = footings[i];
        if (!is_positive(footing.depth) ||
            !any_complete({&footing.bot_l, &footing.bot_b, &footing.top_l, &footing.top_b}))
            continue;
        // Footings are named without a floor.
        row_label(label, footing.mark, {}, i);
        const Plate plate{{"footings", i, footing.mark, label}, "القاعدة", *footing.depth * 1000};
        // The top mesh still counts towards the area here, although its spacing is not checked
        // below.
        check_plate_as_min("الطولي", {&footing.bot_l, &footing.top_l}, plate, findings);
        check_plate_as_min("العرضي", {&footing.bot_b, &footing.top_b}, plate, findings);
        // Only the bottom meshes are held to the spacing limit.
        check_plate_spacing(
            {{"الحديد السفلي الطولي", footing.bot_l}, {"الحديد السفلي العرضي", footing.bot_b}},
            plate, findings);
    }
}

void review_stairs(const std::vector<model::Stair>& stairs, FindingList& findings) {
    std::string label;
    for (std::size_t i = 0; i < stairs.size(); ++i) {
        const model::Stair& stair = stairs[i];
        if (!is_positive(stair.thickness) || !any_complete({&stair.main, &stair.dist, &stair.top}))
            continue;
        row_label(label, stair.mark, stair.floor, i);
        const Plate plate{{"stairs", i, stair.mark, label}, "السلم", *stair.thickness * 1000};
        // The top steel is added to the main direction, so the distribution bars have to reach the
        // minimum by themselves.
        check_plate_as_min("الرئيسي", {&stair.main, &stair.top}, plate, findings);
        check_plate_as_min("الثانوي (التوزيع)", {&stair.dist}, plate, findings);
        // Only the main bars are held to the spacing limit; the distribution and top bars are
        // judged by area alone.
        check_plate_spacing({{"الحديد الرئيسي", stair.main}}, plate, findings);
    }
}

}  // namespace zorv::review
