#pragma once
#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "model/project.hpp"
#include "review/review.hpp"

namespace zorv::review {

// gtest prints findings readably instead of as raw bytes.
inline void PrintTo(const Finding& f, std::ostream* os) {
    *os << "{" << level_name(f.level) << " " << f.rule << " " << f.sheet << " rows[";
    for (const auto row : f.rows)
        *os << row << ",";
    *os << "] mark=" << f.mark << " message=" << f.message << " code_ref=" << f.code_ref << "}";
}

}  // namespace zorv::review

namespace zorv::review::testing {

// Default settings except the beam cover, which by default is below the code
// minimum: a project that raises no finding until rows are added.
inline model::Project quiet_project() {
    model::Project project;
    project.settings.cov_b = 40;
    return project;
}

// A value-initialised row changed by edit: fixtures name only what matters.
template <typename Row, typename Edit>
Row make(Edit edit) {
    Row row{};
    edit(row);
    return row;
}

inline model::Mesh mesh(double dia, double spacing) {
    return {dia, spacing};
}
inline model::Bars bars(double n, double dia) {
    return {n, dia};
}
inline model::ExtraBars extra(double n, double dia) {
    return {n, dia, std::nullopt};
}

// The findings of one sheet, in order.
inline std::vector<Finding> findings_of(const model::Project& project, std::string_view sheet) {
    std::vector<Finding> out;
    for (Finding& finding : review(project).findings)
        if (finding.sheet == sheet) out.push_back(std::move(finding));
    return out;
}

// The findings of `sheet` for a quiet project whose `list` holds the
// elements of `rows` (each a case's row with its `element()`), in order.
template <class Element, class Row>
std::vector<Finding> findings_for(std::vector<Element> model::Project::*list,
                                  std::string_view sheet, const std::vector<Row>& rows) {
    model::Project project = quiet_project();
    for (const Row& row : rows)
        (project.*list).push_back(row.element());
    return findings_of(project, sheet);
}

inline std::vector<std::string> rules_of(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& finding : findings)
        out.push_back(finding.rule);
    return out;
}

inline Finding finding(FindingLevel level, std::string rule, std::string sheet,
                       std::vector<std::size_t> rows, std::string mark, std::string message,
                       std::string code_ref) {
    return {level,           std::move(rule),    std::move(sheet),   std::move(rows),
            std::move(mark), std::move(message), std::move(code_ref)};
}

}  // namespace zorv::review::testing
