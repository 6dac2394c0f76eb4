#pragma once
// Powers of ten that doubles hold exactly: a product or quotient with one of
// them is rounded once, the way a decimal reader rounds.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zorv::json {

inline constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int largest_exact_power = 22;

// The powers of ten 64-bit whole numbers hold.
inline constexpr auto whole_powers_of_ten = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

}  // namespace zorv::json
