#pragma once
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/args.hpp"
#include "app/host.hpp"

namespace zorv::app {

// A command's answer: its value as compact JSON text, or its error text.
using Reply = std::expected<std::string, std::string>;

inline Reply null_reply() { return std::string("null"); }

// Runs the named commands. Each command reads its arguments in its own
// order and runs its checks after them; the first failure is its answer.
class Dispatcher {
public:
    using Handler = std::function<Reply(const Args&)>;

    explicit Dispatcher(Host& host) : host_(host) {}

    void add(std::string name, Handler handler);

    // The answer of a call whose arguments are the JSON object `args_json`.
    // A name that is no command, matched exactly, answers
    // "Command <name> not found".
    Reply call(std::string_view name, std::string_view args_json) const;

    Host& host() const { return host_; }

private:
    Host& host_;
    std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace zorv::app
