// Menus and their items: creation, editing, queries and destruction (pop-ups destroyed with the
// menu that holds them).
#include "platform/user/menu/menu_model.h"

#include <algorithm>
#include <map>

namespace user::menu {
namespace {

// Keeps the menus in one process-wide map from handle value to record, and the menu functions work
// by looking a handle up there on entry. Items refer to their pop-ups by handle, not by pointer,
// so a destroyed pop-up is noticed when its handle no longer resolves. Editing calls build the new
// item first and touch the menu after that has succeeded. Map nodes stay put, so a Menu pointer
// survives the creation of other menus, but an Item pointer is good only until its vector is
// inserted into or erased from.
struct Table {
    std::map<uintptr_t, Menu> menus;
    uintptr_t next = 0x60000000;
};

Table& table() {
    static Table t;
    return t;
}

HMENU Create(bool popup) {
    uintptr_t key = table().next++;
    table().menus[key].popup = popup;
    return reinterpret_cast<HMENU>(key);
}

// The bits an item stores. MF_BYPOSITION is left out, since it says how to find an item and is no
// property of one.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK |
                            MF_MENUBARBREAK | MF_DEFAULT | MF_HILITE | MF_RIGHTJUSTIFY | MF_OWNERDRAW |
                            MF_BITMAP;

// The item an Append/Insert/Modify call describes; false for a pop-up handle that is not a menu.
bool MakeItem(UINT flags, UINT_PTR idNewItem, LPCWSTR text, Item* item) {
    item->flags = flags & kKeptFlags;
    item->id = idNewItem;
    item->sub = nullptr;
    item->text.clear();
    // For a pop-up the id argument carries the sub-menu's handle. On failure the item is left half
    // filled, and the callers drop it.
    if (flags & MF_POPUP) {
        item->sub = reinterpret_cast<HMENU>(idNewItem);
        if (!Find(item->sub))
            return false;
    }
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text)
        item->text = text;
    return true;
}

bool Fail(DWORD error) {
    SetLastError(error);
    return false;
}

} // namespace

Menu* Find(HMENU menu) {
    auto it = table().menus.find(reinterpret_cast<uintptr_t>(menu));
    return it == table().menus.end() ? nullptr : &it->second;
}

// By position it looks in this menu alone. By command it searches depth first in item order and
// returns the first match; separators and items with a pop-up do not match by id. `owner` and
// `index` are written only when an item is found.
Item* Locate(HMENU handle, UINT position, UINT flags, HMENU* owner, size_t* index) {
    Menu* menu = Find(handle);
    if (!menu)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (position >= menu->items.size())
            return nullptr;
        if (owner)
            *owner = handle;
        if (index)
            *index = position;
        return &menu->items[position];
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        Item& item = menu->items[i];
        if (!item.sub && !item.IsSeparator() && item.id == position) {
            if (owner)
                *owner = handle;
            if (index)
                *index = i;
            return &item;
        }
        if (item.sub)
            if (Item* found = Locate(item.sub, position, flags, owner, index))
                return found;
    }
    return nullptr;
}

} // namespace user::menu

namespace user {

size_t LiveMenuCount() {
    return menu::table().menus.size();
}

} // namespace user

using namespace user::menu;

HMENU CreateMenu() {
    return Create(false);
}

HMENU CreatePopupMenu() {
    return Create(true);
}

BOOL IsMenu(HMENU menu) {
    return Find(menu) != nullptr;
}

BOOL DestroyMenu(HMENU handle) {
    Menu* menu = Find(handle);
    if (!menu)
        return Fail(ERROR_INVALID_MENU_HANDLE);
    // The items are moved out and the entry erased before the recursion, because erasing frees the
    // Menu. A handle met again further down is then already unknown, and that inner call returns
    // without effect.
    std::vector<Item> items = std::move(menu->items);
    table().menus.erase(reinterpret_cast<uintptr_t>(handle));
    for (const Item& item : items)
        if (item.sub)
            DestroyMenu(item.sub);
    return TRUE;
}

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
    Menu* menu = Find(handle);
    Item item;
    if (!menu)
        return Fail(ERROR_INVALID_MENU_HANDLE);
    if (!MakeItem(flags, idNewItem, text, &item))
        return Fail(ERROR_INVALID_MENU_HANDLE);
    menu->items.push_back(std::move(item));
    return TRUE;
}

// By position, a position past the end (-1 among them) appends.
BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
    HMENU owner = handle;
    size_t index = 0;
    Item item;
    Menu* menu = Find(handle);
    if (!menu || !MakeItem(flags, idNewItem, text, &item))
        return Fail(ERROR_INVALID_MENU_HANDLE);
    // With two items, position 1 inserts between them, while -1 becomes the largest UINT and is
    // cut down to 2, the end.
    if (flags & MF_BYPOSITION)
        index = std::min<size_t>(position, menu->items.size());
    else if (!Locate(handle, position, flags, &owner, &index))
        return Fail(ERROR_MENU_ITEM_NOT_FOUND);
    // A command may have been found in a pop-up below, so the new item goes into the menu that
    // holds the match, in front of it.
    menu = Find(owner);
    menu->items.insert(menu->items.begin() + std::ptrdiff_t(index), std::move(item));
    return TRUE;
}

// Replaces the whole item, so a check mark or grayed state is lost unless `flags` repeats it. The
// same `flags` also choose between position and command for the lookup.
BOOL ModifyMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
    Item* item = Locate(handle, position, flags);
    Item replacement;
    if (!item)
        return Fail(ERROR_MENU_ITEM_NOT_FOUND);
    if (!MakeItem(flags, idNewItem, text, &replacement))
        return Fail(ERROR_INVALID_MENU_HANDLE);
    // Read before the item is overwritten. The old pop-up is destroyed unless the new item uses
    // the same handle.
    HMENU oldSub = item->sub;
    *item = std::move(replacement);
    if (oldSub && oldSub != item->sub)
        DestroyMenu(oldSub);
    return TRUE;
}

// Takes the item out but leaves its pop-up alive, so the caller may still use that handle.
BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) {
    HMENU owner = nullptr;
    size_t index = 0;
    if (!Locate(handle, position, flags, &owner, &index))
        return Fail(ERROR_MENU_ITEM_NOT_FOUND);
    Menu* menu = Find(owner);
    menu->items.erase(menu->items.begin() + std::ptrdiff_t(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
    Item* item = Locate(handle, position, flags);
    if (!item)
        return Fail(ERROR_MENU_ITEM_NOT_FOUND);
    // RemoveMenu erases the item and `item` dangles afterwards, so the handle is copied first.
    HMENU sub = item->sub;
    RemoveMenu(handle, position, flags);
    if (sub)
        DestroyMenu(sub);
    return TRUE;
}

int GetMenuItemCount(HMENU handle) {
    Menu* menu = Find(handle);
    if (!menu) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    return int(menu->items.size());
}

UINT GetMenuItemID(HMENU handle, int position) {
    // Negative positions are refused before the cast would turn them into large unsigned ones.
    Item* item = position >= 0 ? Locate(handle, UINT(position), MF_BYPOSITION) : nullptr;
    if (!item || item->sub)
        return UINT(-1);
    return item->IsSeparator() ? 0 : UINT(item->id);
}

HMENU GetSubMenu(HMENU handle, int position) {
    Item* item = position >= 0 ? Locate(handle, UINT(position), MF_BYPOSITION) : nullptr;
    return item ? item->sub : nullptr;
}

int GetMenuStringW(HMENU handle, UINT position, LPWSTR buffer, int maxCount, UINT flags) {
    Item* item = Locate(handle, position, flags);
    if (!item)
        return 0;
    if (!buffer || maxCount <= 0)
        return int(item->text.size());
    // One place is kept for the terminator: "Options" with maxCount 5 gives "Opti" and returns 4.
    // Without a buffer the full length is returned.
    size_t n = std::min(item->text.size(), size_t(maxCount) - 1);
    item->text.copy(buffer, n);
    buffer[n] = 0;
    return int(n);
}

UINT EnableMenuItem(HMENU handle, UINT position, UINT enable) {
    // `enable` carries both the lookup mode and the new state; with neither MF_GRAYED nor
    // MF_DISABLED set the item becomes enabled.
    Item* item = Locate(handle, position, enable);
    if (!item)
        return UINT(-1);
    UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU handle, UINT position, UINT check) {
    Item* item = Locate(handle, position, check);
    if (!item)
        return DWORD(-1);
    DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

UINT GetMenuState(HMENU handle, UINT position, UINT flags) {
    Item* item = Locate(handle, position, flags);
    if (!item)
        return UINT(-1);
    // For a pop-up the item count takes the second byte, so only the low byte of the state is
    // kept: a grayed item whose pop-up has 3 items gives 0x10 | 0x01 | 0x300 = 0x311.
    UINT state = item->flags & ~MF_POPUP;
    if (item->sub)
        return MF_POPUP | (state & 0xff) | (UINT(Find(item->sub)->items.size()) << 8);
    return state;
}
