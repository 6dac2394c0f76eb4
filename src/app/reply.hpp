#pragma once
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include "app/dispatcher.hpp"
#include "json/writer.hpp"

namespace zorv::app {

// Writes a reply with the given function of a compact writer.
template <class Write>
[[nodiscard]] Reply reply_json(Write&& write) {
    json::Writer writer;
    write(writer);
    return writer.take_parts();
}

[[nodiscard]] inline Reply reply_text(std::string_view text) {
    return reply_json([&](json::Writer& w) { w.string(text); });
}

[[nodiscard]] inline Reply reply_integer(std::int64_t value) {
    return reply_json([&](json::Writer& w) { w.integer(value); });
}

[[nodiscard]] inline Reply reply_optional_text(const std::optional<std::string>& text) {
    return text ? reply_text(*text) : null_reply();
}

}  // namespace zorv::app

// Unwraps an std::expected into `name`, or answers its error text from the
// enclosing command body. Command bodies are chains of steps that each may
// refuse; this keeps every step one line.
#define ZORV_TRY(name, ...)    \
    auto name = (__VA_ARGS__); \
    if (!name) return std::unexpected(std::string(std::move(name).error()))
