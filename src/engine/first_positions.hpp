#pragma once
// Finds rows' names in a settings list (floors, block types) by their exact
// bytes with one lookup per row, where a scan of the list per row cost a
// comparison for every listed name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorv::engine {

// The position of each name's first occurrence in a list, which must outlive it.
class FirstPositions {
  public:
    explicit FirstPositions(const std::vector<std::string>& names) {
        positions_.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            positions_.try_emplace(names[i], i);
    }

    std::optional<std::size_t> find(std::string_view name) const {
        const auto found = positions_.find(name);
        if (found == positions_.end()) return std::nullopt;
        return found->second;
    }

  private:
    std::unordered_map<std::string_view, std::size_t> positions_;
};

}  // namespace zorv::engine
