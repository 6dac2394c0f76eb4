#include "review/review_json.hpp"

namespace zorv::review {
namespace {

void write_finding(json::Writer& writer, const Finding& finding) {
    writer.begin_object();
    writer.key("level");
    writer.string(level_name(finding.level));
    writer.key("rule");
    writer.string(finding.rule);
    writer.key("sheet");
    writer.string(finding.sheet);
    writer.key("rows");
    writer.begin_array();
    for (const std::size_t row : finding.rows)
        writer.unsigned_integer(row);
    writer.end_array();
    writer.key("mark");
    writer.string(finding.mark);
    writer.key("message");
    writer.string(finding.message);
    writer.key("code_ref");
    writer.string(finding.code_ref);
    writer.end_object();
}

void write_cover_ref(json::Writer& writer, const CoverRef& ref) {
    writer.begin_object();
    writer.key("field");
    writer.string(ref.field);
    writer.key("label");
    writer.string(ref.label);
    writer.key("value");
    writer.number(ref.value);
    writer.key("min");
    writer.number(ref.min);
    writer.key("unit");
    writer.string(ref.unit);
    writer.key("code_ref");
    writer.string(ref.code_ref);
    writer.key("why");
    writer.string(ref.why);
    writer.end_object();
}

}  // namespace

void write_review(json::Writer& writer, const Review& review) {
    writer.begin_object();
    writer.key("code");
    writer.string(review.code);
    writer.key("fy");
    writer.number(review.fy);
    writer.key("findings");
    writer.begin_array();
    for (const Finding& finding : review.findings)
        write_finding(writer, finding);
    writer.end_array();
    writer.key("refs");
    writer.begin_array();
    for (const CoverRef& ref : review.refs)
        write_cover_ref(writer, ref);
    writer.end_array();
    writer.key("errors");
    writer.unsigned_integer(review.errors);
    writer.key("warnings");
    writer.unsigned_integer(review.warnings);
    writer.key("info");
    writer.unsigned_integer(review.info);
    writer.end_object();
}

}  // namespace zorv::review
