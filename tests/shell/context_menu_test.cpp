// The right-click menu keeps what edits the page and drops what would leave it.
#include "shell/context_menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorv::shell {
namespace {

// Marks a separator in the lists below, so that a whole menu can be written as one flat list of
// actions.
constexpr auto separator = WEBKIT_CONTEXT_MENU_ACTION_NO_ACTION;

struct Case {
    // Also becomes part of the test's name, so it must differ from case to case.
    std::string name;
    std::vector<WebKitContextMenuAction> shown;
    std::vector<WebKitContextMenuAction> kept;
};

class ContextMenu : public ::testing::TestWithParam<Case> {};

TEST_P(ContextMenu, KeepsOnlyWhatStaysOnThePage) {
    WebKitContextMenu* menu = webkit_context_menu_new();
    for (const auto action : GetParam().shown)
        webkit_context_menu_append(
            menu, action == separator ? webkit_context_menu_item_new_separator()
                                      : webkit_context_menu_item_new_from_stock_action(action));

    // The call edits the menu in place and answers whether anything is left to show, so the items
    // are read only after it.
    EXPECT_EQ(keep_to_the_page(menu), !GetParam().kept.empty());
    std::vector<WebKitContextMenuAction> kept;
    // The list belongs to the menu and is not freed here.
    for (GList* it = webkit_context_menu_get_items(menu); it != nullptr; it = it->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(it->data);
        // Separators are turned back into the marker used to build the menu, which lets both lists
        // be compared directly.
        kept.push_back(webkit_context_menu_item_is_separator(item)
                           ? separator
                           : webkit_context_menu_item_get_stock_action(item));
    }
    EXPECT_EQ(kept, GetParam().kept);
    g_object_unref(menu);
}

// In the selection case, dropping the navigation leaves copy, two separators, select all and one
// more separator. The neighbouring two must merge into one and the last must go, as it no longer
// divides anything. In the case after it, the separator left at the top goes for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Menus, ContextMenu,
    ::testing::Values(
        // A right click on the page away from any field: nothing to show.
        Case{"page",
             {WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
              WEBKIT_CONTEXT_MENU_ACTION_STOP, WEBKIT_CONTEXT_MENU_ACTION_RELOAD},
             {}},
        Case{"field",
             {WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY,
              WEBKIT_CONTEXT_MENU_ACTION_PASTE, WEBKIT_CONTEXT_MENU_ACTION_DELETE, separator,
              WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL},
             {WEBKIT_CONTEXT_MENU_ACTION_CUT, WEBKIT_CONTEXT_MENU_ACTION_COPY,
              WEBKIT_CONTEXT_MENU_ACTION_PASTE, WEBKIT_CONTEXT_MENU_ACTION_DELETE, separator,
              WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL}},
        // Selected text beside the navigation: its separators go with it.
        Case{"selection",
             {WEBKIT_CONTEXT_MENU_ACTION_COPY, separator, WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
              WEBKIT_CONTEXT_MENU_ACTION_RELOAD, separator, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
              separator, WEBKIT_CONTEXT_MENU_ACTION_STOP},
             {WEBKIT_CONTEXT_MENU_ACTION_COPY, separator, WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL}},
        Case{"leading navigation",
             {WEBKIT_CONTEXT_MENU_ACTION_RELOAD, separator, WEBKIT_CONTEXT_MENU_ACTION_COPY},
             {WEBKIT_CONTEXT_MENU_ACTION_COPY}}),
    [](const ::testing::TestParamInfo<Case>& menu_case) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "leading
        // navigation" becomes "leading_navigation".
        std::string name = menu_case.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace zorv::shell
