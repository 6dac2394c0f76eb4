#pragma once
#include <optional>

namespace zorv::shell {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

inline constexpr Size main_window_size{1366, 820};
inline constexpr Size main_window_minimum{1024, 640};

// The window's first size: `wanted`, cut to the screen's work area when that
// is smaller, never below `minimum`.
Size fit_window_size(Size wanted, Size minimum, std::optional<Size> work_area);

}  // namespace zorv::shell
