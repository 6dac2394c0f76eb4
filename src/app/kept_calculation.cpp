#include "app/kept_calculation.hpp"

#include <utility>

#include "app/reply.hpp"
#include "boq/bill_json.hpp"
#include "model/project_edits.hpp"
#include "model/project_json.hpp"

namespace zorv::app {

std::expected<std::shared_ptr<const model::Project>, std::string> KeptCalculation::project(
    const Args& args) {
    const CallKeeping* keeping = args.keeping();
    if (keeping == nullptr || keeping->argument.empty()) {
        ZORV_TRY(read, args.project());
        return std::make_shared<const model::Project>(std::move(*read));
    }
    if (project_ && project_call_ == keeping->argument) return project_;
    // Edited in place only while no earlier call still reads it; a failed
    // edit leaves it half done, so it is read again whole.
    if (project_ && !keeping->edited.empty() && project_call_ == keeping->edited &&
        project_.use_count() == 1 && model::apply_project_edits(*project_, keeping->edits)) {
        project_call_ = keeping->argument;
        return project_;
    }
    project_.reset();
    project_call_.clear();
    // Kept only when read cleanly from the one member "project": edits to
    // its text are applied to that reading. Anything else is read the
    // command's way, which also words its faults.
    if (const auto text = args.raw("project"); text && args.given("project") == 1) {
        if (auto clean = model::read_clean_project_text(*text)) {
            project_ = std::make_shared<model::Project>(std::move(*clean));
            project_call_ = keeping->argument;
            return project_;
        }
    }
    ZORV_TRY(read, args.project());
    return std::make_shared<const model::Project>(std::move(*read));
}

Reply KeptCalculation::calculation_reply(const Args& args, boq::Calculation result) {
    const auto whole = [&] {
        return reply_json([&](json::Writer& w) { boq::write_calculation(w, result); });
    };
    // Calls that keep nothing touch nothing here: they may come from several
    // threads at once (the development host).
    CallKeeping* keeping = args.keeping();
    if (keeping == nullptr) return whole();
    Reply reply;
    // The reply travels as {"ok": value}, so the edits' paths start at "ok".
    if (calculation_ && !keeping->held.empty() && keeping->held == calculation_call_) {
        if (auto edits = boq::calculation_edits(*calculation_, result, "ok", whole_size_ / 2)) {
            keeping->answered_as_edits = true;
            reply = json::TextParts(std::move(*edits));
        }
    }
    if (!keeping->answered_as_edits) {
        reply = whole();
        whole_size_ = reply->size();
    }
    calculation_.reset();
    calculation_call_.clear();
    if (!keeping->reply.empty()) {
        calculation_ = std::move(result);
        calculation_call_ = keeping->reply;
    }
    return reply;
}

}  // namespace zorv::app
