/*
 * Describes the review types to the JSON writer as tables that pair a key with a pointer to a
 * member, then writes a whole Review through the generic json::write. The findings and cover
 * references inside it have tables of their own, and a finding's level goes through its own
 * overload. The tables alone decide what the reader of the JSON gets: a member added to one of the
 * structs stays out of the output until it is given a field here.
 */
#include "review/review_json.hpp"

#include "json/write_values.hpp"

namespace zorv::review {

// A finding's level is written as its name.
static void write(json::Writer& writer, FindingLevel level) {
    // The overload has to stay in the namespace of FindingLevel, where the templates of zorv::json
    // can find it by the type of their argument.
    writer.string(level_name(level));
}

}  // namespace zorv::review

namespace zorv::json {

// The specialisations have to stand before write_review, whose call makes the compiler generate
// the code that uses them.
template <>
struct Keys<review::Finding> {
    // The key is a string apart from the member's name: renaming the member leaves the JSON as it
    // was, while changing the string changes it for whoever reads it.
    static constexpr auto fields = std::tuple{
        field("level", &review::Finding::level),      field("rule", &review::Finding::rule),
        field("sheet", &review::Finding::sheet),      field("rows", &review::Finding::rows),
        field("mark", &review::Finding::mark),        field("message", &review::Finding::message),
        field("code_ref", &review::Finding::code_ref)};
};

template <>
struct Keys<review::CoverRef> {
    static constexpr auto fields = std::tuple{
        field("field", &review::CoverRef::field), field("label", &review::CoverRef::label),
        field("value", &review::CoverRef::value), field("min", &review::CoverRef::min),
        field("unit", &review::CoverRef::unit),   field("code_ref", &review::CoverRef::code_ref),
        field("why", &review::CoverRef::why)};
};

template <>
struct Keys<review::Review> {
    // The three totals are written beside the list they were counted from, so a reader need not
    // count the findings again.
    static constexpr auto fields = std::tuple{
        field("code", &review::Review::code),         field("fy", &review::Review::fy),
        field("findings", &review::Review::findings), field("refs", &review::Review::refs),
        field("errors", &review::Review::errors),     field("warnings", &review::Review::warnings),
        field("info", &review::Review::info)};
};

}  // namespace zorv::json

namespace zorv::review {

void write_review(json::Writer& writer, const Review& review) {
    // Qualified with json:: to reach the generic function, since the write of this namespace takes
    // a level.
    json::write(writer, review);
}

}  // namespace zorv::review
