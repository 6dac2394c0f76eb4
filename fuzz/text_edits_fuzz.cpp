// Edits between two texts on arbitrary input: the input is a kept text and a
// second text, split at the first zero byte. Besides not crashing:
// - the second text taken as edits from the page applies or is refused
//   without reading outside either text;
// - when both texts are JSON and edits are found between them, they rebuild
//   the second one exactly.
#include <string>

#include "check.hpp"
#include "json/text_diff.hpp"
#include "json/text_edits.hpp"
#include "json/value.hpp"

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
    return 0;
}
