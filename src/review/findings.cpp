/*
 * Gathers findings in order and folds repeated ones into a single entry with several rows. A hash
 * of rule, sheet and message leads to candidate positions in the list, and the texts themselves
 * are then compared before anything is merged. Findings given to append are left out of that
 * index, so later rows cannot join them.
 */
#include "review/findings.hpp"

#include <functional>
#include <utility>

namespace zorv::review {
namespace {

// Different findings may share a key; that only costs an extra comparison in add_finding.
std::size_t merge_key(std::string_view rule, std::string_view sheet, std::string_view message) {
    const std::hash<std::string_view> hash;
    std::size_t key = hash(message);
    key ^= hash(rule) + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2);
    key ^= hash(sheet) + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2);
    return key;
}

}  // namespace

std::string_view level_name(FindingLevel level) {
    switch (level) {
        case FindingLevel::info:
            return "info";
        case FindingLevel::warn:
            return "warn";
        case FindingLevel::error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

void FindingList::add_finding(const Rule& rule, std::string_view sheet,
                              std::optional<std::size_t> row, std::string_view mark,
                              std::string message) {
    // Messages usually carry the row label, so rows merge when they share both label and figures,
    // such as two beams marked B1 with the same spacing.
    const std::size_t key = merge_key(rule.id, sheet, message);
    const auto [first, last] = mergeable_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Finding& earlier = findings_[it->second];
        if (earlier.rule == rule.id && earlier.sheet == sheet && earlier.message == message) {
            // A repeat without a row adds nothing and is dropped.
            if (row) earlier.rows.push_back(*row);
            return;
        }
    }
    Finding finding;
    finding.level = rule.level;
    finding.rule = rule.id;
    finding.sheet = sheet;
    if (row) finding.rows.push_back(*row);
    finding.mark = mark;
    finding.message = std::move(message);
    finding.code_ref = rule.code_ref;
    // Must come before push_back, while the size is still the position the new finding will take.
    // Positions stay valid when the vector reallocates, unlike pointers.
    mergeable_.emplace(key, findings_.size());
    findings_.push_back(std::move(finding));
}

void FindingList::add_finding(const Rule& rule, const RowRef& row, std::string message) {
    add_finding(rule, row.sheet, row.position, row.mark, std::move(message));
}

void FindingList::append(Finding finding) {
    findings_.push_back(std::move(finding));
}

}  // namespace zorv::review
