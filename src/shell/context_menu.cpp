#include "shell/context_menu.hpp"

#include <vector>

namespace zorv::shell {
namespace {

bool navigates(WebKitContextMenuItem* item) {
    switch (webkit_context_menu_item_get_stock_action(item)) {
        case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
        case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
        case WEBKIT_CONTEXT_MENU_ACTION_STOP:
        case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool keep_to_the_page(WebKitContextMenu* menu) {
    // Chosen first and removed after: removing while walking the menu's own
    // list would cut the walk short.
    std::vector<WebKitContextMenuItem*> dropped;
    WebKitContextMenuItem* separator_due = nullptr;  // kept only if an item follows
    bool any_item = false;
    for (GList* it = webkit_context_menu_get_items(menu); it != nullptr; it = it->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(it->data);
        if (navigates(item)) {
            dropped.push_back(item);
        } else if (webkit_context_menu_item_is_separator(item)) {
            // No separator at the top, nor two in a row.
            if (!any_item || separator_due != nullptr)
                dropped.push_back(item);
            else
                separator_due = item;
        } else {
            any_item = true;
            separator_due = nullptr;
        }
    }
    if (separator_due != nullptr) dropped.push_back(separator_due);  // none at the foot
    for (WebKitContextMenuItem* item : dropped)
        webkit_context_menu_remove(menu, item);
    return any_item;
}

}  // namespace zorv::shell
