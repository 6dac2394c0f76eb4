#include "app/calc_commands.hpp"

#include "app/reply.hpp"
#include "boq/bill_json.hpp"
#include "boq/calculation.hpp"
#include "review/review.hpp"
#include "review/review_json.hpp"

namespace zorv::app {

void register_calc_commands(Dispatcher& dispatcher) {
    dispatcher.add("calculate", [](const Args& args) -> Reply {
        boq::Calculation result;
        {
            ZORV_TRY(project, args.project());
            result = boq::calculate_with_bill(*project);
        }
        return reply_json([&](json::Writer& w) { boq::write_calculation(w, result); });
    });
    dispatcher.add("review", [](const Args& args) -> Reply {
        ZORV_TRY(project, args.project());
        const auto result = review::review(*project);
        return reply_json([&](json::Writer& w) { review::write_review(w, result); });
    });
}

}  // namespace zorv::app
