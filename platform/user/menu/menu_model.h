// The menu records behind HMENU handles. Handles count up and are never reused, so a destroyed
// menu's handle is refused.
#pragma once

#include "platform/user/menus.h"

#include <string>
#include <vector>

namespace user::menu {

struct Item {
    UINT flags = 0; // MF_ type and state bits, MF_POPUP when `sub` is set
    UINT_PTR id = 0;
    HMENU sub = nullptr;
    std::wstring text;
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsEnabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
    bool popup = false;
    std::vector<Item> items;
};

Menu* Find(HMENU menu);

// The item named by `position` and MF_BYPOSITION / MF_BYCOMMAND (a command is also looked for in
// the pop-ups below); `owner` receives the menu that holds it.
Item* Locate(HMENU menu, UINT position, UINT flags, HMENU* owner = nullptr, size_t* index = nullptr);

} // namespace user::menu
