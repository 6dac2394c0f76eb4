#pragma once
#include "engine/calc_result.hpp"
#include "json/writer.hpp"

namespace zorv::engine {

// The members of the result, into an object the caller has begun (the bill
// adds its own members after them): every record's keys in declaration
// order, numbers in the stored form (non-finite ones as null), lists in order.
void write_calc_result_members(json::Writer& writer, const CalcResult& result);

}  // namespace zorv::engine
