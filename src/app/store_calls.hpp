#pragma once
#include <expected>
#include <string>
#include <type_traits>
#include <utility>

#include "app/app_state.hpp"

namespace zorv::app {

// A store result with the error as the text the user sees.
template <class V>
[[nodiscard]] std::expected<V, std::string> as_text(std::expected<V, store::StoreError> result) {
    if (!result) return std::unexpected(result.error().display());
    if constexpr (std::is_void_v<V>)
        return {};
    else
        return std::move(*result);
}

// Runs fn(store) under the database lock; a StoreError becomes its display
// text, a poisoned lock the poisoned-lock text.
template <class Fn>
[[nodiscard]] auto with_store(AppState& state, Fn&& fn) {
    return state.db.with([&](store::Store& store) { return as_text(fn(store)); });
}

}  // namespace zorv::app
