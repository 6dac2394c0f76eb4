#pragma once
#include "json/writer.hpp"
#include "review/review.hpp"

namespace zorv::review {

// The review as the next value of the writer: the reply of the command "review".
void write_review(json::Writer& writer, const Review& review);

}  // namespace zorv::review
