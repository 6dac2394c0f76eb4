#include "accounts/records.hpp"

namespace zorv::accounts {

bool is_role(std::string_view text) {
    return text == ROLE_ADMIN || text == ROLE_ENGINEER || text == ROLE_VIEWER;
}

}  // namespace zorv::accounts
