#pragma once
#include <expected>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

namespace zorv::app {

inline constexpr const char* poisoned_lock_text = "poisoned lock: another task failed inside";

namespace detail {

// The answer of a locked call: fn's result as std::expected<_, std::string>,
// an expected result passed on as it is.
template <class R>
struct LockedResult {
    using type = std::expected<R, std::string>;
    static type from(R&& value) { return type(std::move(value)); }
};
template <class V>
struct LockedResult<std::expected<V, std::string>> {
    using type = std::expected<V, std::string>;
    static type from(type&& value) { return std::move(value); }
};

}  // namespace detail

// A value behind its own lock. A task that fails (throws) while it holds the
// lock poisons it: from then on every use answers poisoned_lock_text instead
// of touching the value, for the rest of the run.
template <class T>
class Guarded {
  public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    // Runs fn(T&) under the lock; its result, or the poisoned-lock text.
    template <class Fn>
    [[nodiscard]] auto with(Fn&& fn) {
        using Result = std::invoke_result_t<Fn, T&>;
        std::lock_guard lock(mutex_);
        if constexpr (std::is_void_v<Result>) {
            if (poisoned_)
                return std::expected<void, std::string>(std::unexpect, poisoned_lock_text);
            run_poisoning(fn);
            return std::expected<void, std::string>();
        } else {
            using Answer = detail::LockedResult<Result>;
            if (poisoned_) return typename Answer::type(std::unexpect, poisoned_lock_text);
            return Answer::from(run_poisoning(fn));
        }
    }

  private:
    template <class Fn>
    decltype(auto) run_poisoning(Fn& fn) {
        try {
            return fn(value_);
        } catch (...) {
            poisoned_ = true;
            throw;
        }
    }

    std::mutex mutex_;
    bool poisoned_ = false;
    T value_{};
};

}  // namespace zorv::app
