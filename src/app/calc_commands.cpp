#include "app/calc_commands.hpp"

#include "app/reply.hpp"
#include "boq/bill_json.hpp"
#include "boq/calculation.hpp"
#include "review/review.hpp"
#include "review/review_json.hpp"

namespace zorv::app {

void register_calc_commands(Dispatcher& dispatcher) {
    // The call's text and then the project go before the answer is written:
    // for a large project they are most of the memory the call holds (the
    // result keeps no view into either).
    dispatcher.add("calculate", [](Args& args) -> Reply {
        boq::Calculation result;
        {
            ZORV_TRY(project, args.project());
            args.finish_reading();
            result = boq::calculate_with_bill(*project);
        }
        return reply_json([&](json::Writer& w) { boq::write_calculation(w, result); });
    });
    dispatcher.add("review", [](Args& args) -> Reply {
        ZORV_TRY(project, args.project());
        args.finish_reading();
        const auto result = review::review(*project);
        return reply_json([&](json::Writer& w) { review::write_review(w, result); });
    });
}

}  // namespace zorv::app
