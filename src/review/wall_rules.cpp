/*
 * Checks each concrete wall in two passes over its vertical and horizontal steel: first the ratio
 * of steel to concrete area, then the bar spacing. Both passes walk the same small table of
 * directions, so the findings of a wall come out as ratios before spacings, vertical before
 * horizontal. Walls without a thickness or without a single complete mesh are passed over and give
 * no finding.
 */
#include "review/wall_rules.hpp"

#include <algorithm>
#include <string>

#include "review/message_text.hpp"
#include "review/reinforcement.hpp"
#include "review/rules.hpp"
#include "text/message_fill.hpp"

namespace zorv::review {
namespace {

// Refers to the mesh inside the wall instead of copying it, so it may not outlive the row; here it
// lives for one turn of the loop.
struct Direction {
    std::string_view text;
    const model::Mesh& mesh;
    double rho_min;
};

}  // namespace

void review_walls(const std::vector<model::ConcreteWall>& walls, FindingList& findings) {
    std::string label;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const model::ConcreteWall& wall = walls[i];
        // One complete mesh is enough to go on. The other direction is then still checked and is
        // reported as having no steel, while a wall with neither counts as not filled in.
        if (!is_positive(wall.thickness) ||
            !(is_complete(wall.vertical) || is_complete(wall.horizontal)))
            continue;
        // The thickness is entered in metres and the bars in millimetres: 0.2 becomes 200.
        const double t = *wall.thickness * 1000;
        // Without a usable number of faces the wall is taken as reinforced on both.
        const double faces = is_positive(wall.faces) ? *wall.faces : 2;
        // The label has to be filled before the row reference and the messages below use it; the
        // one string serves all rows.
        row_label(label, wall.mark, wall.location, i);
        const RowRef row{"walls", i, wall.mark, label};
        const bool large_bars = has_large_bar(wall);
        // A bar over 16 mm in either direction raises the minimum of both, since large_bars is
        // asked of the wall as a whole.
        const Direction directions[] = {
            {"الرأسي", wall.vertical, large_bars ? 0.0015 : 0.0012},
            {"الأفقي", wall.horizontal, large_bars ? 0.0025 : 0.002},
        };

        for (const Direction& direction : directions) {
            // An incomplete mesh counts as no steel in that direction.
            const double rho = area_per_metre(direction.mesh) * faces / (t * 1000);
            // Allows 2% below the minimum, so rounded input does not raise a finding. One face of
            // 10 mm at 300 mm in a 200 mm wall gives 261.8 / 200000, about 0.0013: enough for the
            // vertical 0.0012, but short of 0.98 · 0.002 = 0.00196 for the horizontal.
            if (0.98 * direction.rho_min <= rho) continue;
            findings.add_finding(
                rules::wall_rho_min, row,
                text::fill(
                    "الحائط الخرساني {}: نسبة الحديد {} {}% أقل من الحد الأدنى {}% ({} وجه، سماكة "
                    "{} مم).",
                    {label, direction.text, number_text(rho * 100),
                     number_text(direction.rho_min * 100), number_text(faces), number_text(t)}));
        }

        // Three times the thickness governs below 150 mm: a wall of 120 mm may have 360 mm, one of
        // 200 mm stops at 450 mm.
        const double smax = std::min(3 * t, 450.0);
        for (const Direction& direction : directions) {
            const model::Mesh& mesh = direction.mesh;
            // Half a millimetre of slack absorbs rounding: with a limit of 450 mm, 450.5 still
            // passes. A direction without a spacing or a diameter is left to the ratio check.
            if (!is_positive(mesh.spacing) || !mesh.dia || *mesh.spacing <= smax + 0.5) continue;
            findings.add_finding(
                rules::wall_spacing, row,
                text::fill("الحائط الخرساني {}: تباعد الحديد {} {} مم أكبر من الحد الأقصى {} مم.",
                           {label, direction.text, number_text(*mesh.spacing), number_text(smax)}));
        }
    }
}

}  // namespace zorv::review
