#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorv::review {

enum class FindingLevel { info, warn, error };

// "info", "warn" or "error".
std::string_view level_name(FindingLevel level);

// One fault of the input against the code, with the rows of its sheet that
// show it (positions from 0; none for the settings).
struct Finding {
    FindingLevel level = FindingLevel::info;
    std::string rule;
    std::string sheet;
    std::vector<std::size_t> rows;
    std::string mark;
    std::string message;
    std::string code_ref;
    bool operator==(const Finding&) const = default;
};

// A review rule: its id, the level of its findings and the clause they cite.
struct Rule {
    std::string_view id;
    FindingLevel level;
    std::string_view code_ref;
};

// A row being reviewed: where its findings go and how messages name it.
struct RowRef {
    std::string_view sheet;
    std::size_t position;
    std::string_view mark;
    std::string_view label;
};

// The findings in the order they were first raised. Rows that give the same
// message under the same rule and sheet share one finding.
class FindingList {
  public:
    // Adds the row to an earlier finding of the same rule, sheet and message
    // (which otherwise stays as it was), or appends a new finding.
    void add_finding(const Rule& rule, std::string_view sheet, std::optional<std::size_t> row,
                     std::string_view mark, std::string message);
    void add_finding(const Rule& rule, const RowRef& row, std::string message);
    // Appends a finding that never takes part in merging.
    void append(Finding finding);

    std::vector<Finding> take() { return std::move(findings_); }

  private:
    std::vector<Finding> findings_;
    // Hash of (rule, sheet, message) to the positions of mergeable findings.
    std::unordered_multimap<std::size_t, std::size_t> mergeable_;
};

}  // namespace zorv::review
