/*
 * Searches every group or section in turn and returns a reference into the result passed in, so
 * that result must outlive it.
 */
#pragma once
// Finding items and priced lines by their code or key in test results.
#include <gtest/gtest.h>

#include <string_view>

#include "boq/pricing_result.hpp"
#include "boq/summary_result.hpp"

namespace zorv::boq::testing {

inline const BoqItem& item(const SummaryResult& summary, std::string_view code) {
    for (const auto* group : {&summary.earth, &summary.plain, &summary.rc, &summary.steel,
                              &summary.blocks, &summary.mortar})
        for (const BoqItem& entry : *group)
            if (entry.code == code) return entry;
    ADD_FAILURE() << "no item " << code;
    // A miss has already failed the test; a static empty item keeps the reference valid, so the
    // remaining checks can still run.
    static const BoqItem none;
    return none;
}

inline const PricedLine& line(const PricingResult& pricing, std::string_view key) {
    for (const PricedSection& section : pricing.sections)
        for (const PricedLine& entry : section.lines)
            if (entry.key == key) return entry;
    ADD_FAILURE() << "no line " << key;
    static const PricedLine none;
    return none;
}

}  // namespace zorv::boq::testing
