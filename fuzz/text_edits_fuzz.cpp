// Edits between two texts on arbitrary input: the input is a kept text and a
// second text, split at the first zero byte. Besides not crashing:
// - the second text taken as edits from the page applies or is refused
//   without reading outside either text;
// - when both texts are JSON and edits are found between them, they rebuild
//   the second one exactly;
// - when the kept text reads cleanly as a project, the second text taken as
//   edits to the argument {"project": kept} and applied to the project read
//   from it, as the window's core applies them, gives the project the edited
//   argument reads as, whenever the edits apply to its text.
#include <string>

#include "check.hpp"
#include "json/text_diff.hpp"
#include "json/text_edits.hpp"
#include "json/value.hpp"
#include "model/project_edits.hpp"
#include "model/project_json.hpp"

using namespace zorv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::as_text(data, size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos) return 0;
    // Copies, so a read past either end is caught by the sanitizer.
    const std::string kept(input.substr(0, split));
    const std::string second(input.substr(split + 1));

    (void)json::apply_text_edits(kept, second);

    const auto edits = json::text_edits(kept, second, SIZE_MAX);
    if (edits && json::check_value(kept) && json::check_value(second)) {
        const auto applied = json::apply_text_edits(kept, *edits);
        fuzz::check(applied.has_value(), "found edits apply", applied ? "" : applied.error());
        fuzz::check(*applied == second, "found edits rebuild the text", *edits);
    }

    auto project = model::read_clean_project_text(kept);
    if (project && model::apply_project_edits(*project, second)) {
        const std::string member = R"({"project":)";
        if (const auto edited = json::apply_text_edits(member + kept + "}", second)) {
            // Typed edits all start at "project": the frame stays as it was.
            const auto read = model::read_clean_project_text(std::string_view(*edited).substr(
                member.size(), edited->size() - member.size() - 1));
            fuzz::check(read && model::write_project(*read) == model::write_project(*project),
                        "typed edits give what the edited text reads as", second);
        }
    }
    return 0;
}
