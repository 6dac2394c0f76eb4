#pragma once
#include "engine/calc_result.hpp"
#include "json/writer.hpp"

namespace zorv::json {
class ValueEdits;
}

namespace zorv::engine {

// The members of the result, into an object the caller has begun (the bill
// adds its own members after them): every record's keys in declaration
// order, numbers in the stored form (non-finite ones as null), lists in order.
void write_calc_result_members(json::Writer& writer, const CalcResult& result);

// The edits that turn the members `before` writes into those `after` writes,
// under the path `edits` stands at (the object's).
void add_calc_result_edits(json::ValueEdits& edits, const CalcResult& before,
                           const CalcResult& after);

}  // namespace zorv::engine
