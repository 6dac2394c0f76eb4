/*
 * Accepts exactly the three role texts; "Admin" or "admin " fails.
 */
#include "accounts/records.hpp"

namespace zorv::accounts {

bool is_role(std::string_view text) {
    return text == role_admin || text == role_engineer || text == role_viewer;
}

}  // namespace zorv::accounts
