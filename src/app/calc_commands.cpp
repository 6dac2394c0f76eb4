#include "app/calc_commands.hpp"

#include <memory>

#include "app/kept_calculation.hpp"
#include "app/reply.hpp"
#include "boq/calculation.hpp"
#include "review/review.hpp"
#include "review/review_json.hpp"

namespace zorv::app {

void register_calc_commands(Dispatcher& dispatcher) {
    // Shared by both: the page sends them the same project after each change.
    auto kept = std::make_shared<KeptCalculation>();
    // The call's text and then the project go before the answer is written:
    // for a large project they are most of the memory the call holds (the
    // result keeps no view into either), unless the caller keeps them.
    dispatcher.add("calculate", [kept](Args& args) -> Reply {
        boq::Calculation result;
        {
            ZORV_TRY(project, kept->project(args));
            args.finish_reading();
            result = boq::calculate_with_bill(**project);
        }
        return kept->calculation_reply(args, std::move(result));
    });
    dispatcher.add("review", [kept](Args& args) -> Reply {
        ZORV_TRY(project, kept->project(args));
        args.finish_reading();
        const auto result = review::review(**project);
        return reply_json([&](json::Writer& w) { review::write_review(w, result); });
    });
}

}  // namespace zorv::app
