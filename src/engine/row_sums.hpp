#pragma once
// Sums over result lists, added in list order. Where a row text selects,
// the project's rows and their results are paired by position over the
// shorter of the two lists.
#include <algorithm>
#include <string_view>
#include <vector>

namespace zorv::engine {

template <class Result, class Value>
double sum_of(const std::vector<Result>& results, Value value) {
    double sum = 0;
    for (const auto& result : results)
        sum += value(result);
    return sum;
}

// Sum of `value` over the results whose row's `text` equals `wanted`.
template <class Row, class Result, class Text, class Value>
double sum_where(const std::vector<Row>& rows, const std::vector<Result>& results, Text text,
                 std::string_view wanted, Value value) {
    double sum = 0;
    const auto pairs = std::min(rows.size(), results.size());
    for (std::size_t i = 0; i < pairs; ++i)
        if (text(rows[i]) == wanted) sum += value(results[i]);
    return sum;
}

// Calls `visit(row, result)` for each pair, in order.
template <class Row, class Result, class Visit>
void for_each_pair(const std::vector<Row>& rows, const std::vector<Result>& results, Visit visit) {
    const auto pairs = std::min(rows.size(), results.size());
    for (std::size_t i = 0; i < pairs; ++i)
        visit(rows[i], results[i]);
}

}  // namespace zorv::engine
