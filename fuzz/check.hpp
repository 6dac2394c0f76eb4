#pragma once
// What the fuzz targets share: the entry points libFuzzer calls, and the
// check of a property that stops the run on the first input breaking it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zorv::fuzz {

// Aborts, so the fuzzer keeps the input, when a property does not hold.
inline void check(bool holds, std::string_view property, std::string_view detail = {}) {
    if (holds) return;
    for (const std::string_view part : {std::string_view("property broken: "), property,
                                        std::string_view("\n"), detail, std::string_view("\n")})
        std::fwrite(part.data(), 1, part.size(), stderr);
    std::abort();
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zorv::fuzz
