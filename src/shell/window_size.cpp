/*
 * Fits each dimension by itself: 1366x820 wanted, 1024x640 minimum and a 1280x600 work area give
 * 1280x640.
 */
#include "shell/window_size.hpp"

#include <algorithm>

namespace zorv::shell {

Size fit_window_size(Size wanted, Size minimum, std::optional<Size> work_area) {
    // With no work area known, `minimum` is not applied either.
    if (!work_area) return wanted;
    return {std::max(minimum.width, std::min(wanted.width, work_area->width)),
            std::max(minimum.height, std::min(wanted.height, work_area->height))};
}

}  // namespace zorv::shell
