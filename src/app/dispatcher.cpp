#include "app/dispatcher.hpp"

#include <stdexcept>

namespace zorv::app {

void Dispatcher::add(std::string name, Handler handler) {
    const bool added = handlers_.emplace(std::move(name), std::move(handler)).second;
    if (!added) throw std::logic_error("command registered twice");
}

Reply Dispatcher::call(std::string_view name, std::string_view args_json) const {
    const auto it = handlers_.find(std::string(name));
    if (it == handlers_.end()) return std::unexpected("Command " + std::string(name) + " not found");
    auto args = Args::parse(name, args_json);
    if (!args) return std::unexpected(std::move(args.error()));
    return it->second(*args);
}

}  // namespace zorv::app
