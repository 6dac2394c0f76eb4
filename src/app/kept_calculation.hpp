#pragma once
// What `calculate` and `review` keep between the calls of a caller that keeps
// their argument (the window, see call_keeping.hpp): the project of the last
// kept argument, and the last calculation the caller may hold. A live
// recalculation then edits the typed project instead of reading megabytes of
// text again, and answers only the places where the results changed.
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "app/args.hpp"
#include "app/dispatcher.hpp"
#include "boq/calculation.hpp"
#include "model/project.hpp"

namespace zorv::app {

class KeptCalculation {
  public:
    // The project of the call's argument `project`: the kept one, edited as
    // the argument was when it came as edits to it; read otherwise, and kept
    // when the caller keeps the argument.
    [[nodiscard]] std::expected<std::shared_ptr<const model::Project>, std::string> project(
        const Args& args);

    // The reply of `calculate` with `result`: the edits that make it of the
    // calculation the caller holds when this side kept that one, else whole.
    // Kept in turn when the caller may keep it.
    [[nodiscard]] Reply calculation_reply(const Args& args, boq::Calculation result);

  private:
    std::string project_call_;
    std::shared_ptr<model::Project> project_;
    std::string calculation_call_;
    std::optional<boq::Calculation> calculation_;
    std::size_t whole_size_ = 0;  // of the last calculation written whole
};

}  // namespace zorv::app
