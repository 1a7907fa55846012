// The menu loop shared by tracked pop-ups and the menu bar: the open pop-up levels, selection by
// mouse and keyboard, and the result. One menu is tracked at a time.
#pragma once

#include "platform/user/menu/menu_look.h"

namespace user::menu {

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    PopupLayout layout;
    int selected = -1;
};

struct Tracker {
    HWND owner = nullptr;
    UINT flags = 0;
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
    // Menu bar mode: the window whose bar is open, and the open bar item.
    HWND barWindow = nullptr;
    int barItem = -1;
    bool keyboard = false; // opened from the keyboard: the first item starts selected
    // F10 or Alt alone: the title is selected and no pop-up is open until Down, Enter or a click.
    // Escape in a bar item's pop-up comes back to this state; a second Escape ends the loop.
    bool titleOnly = false;
    bool systemMenu = false; // the window menu: WM_INITMENUPOPUP says so
};

// The tracker running now, or NULL.
Tracker* Active();

// Runs the loop: opens `menu` at (x, y) in screen coordinates (aligned by TPM_ flags), or, in bar
// mode, the bar item's pop-up. Returns the chosen command, 0 when cancelled.
UINT RunMenuLoop(Tracker& tracker, HMENU menu, POINT at);

// Opens a pop-up level at a screen point; `parentIndex` is the item's position for WM_INITMENUPOPUP.
void OpenPopupLevel(Tracker& tracker, HMENU menu, POINT at, UINT align, int parentIndex);

// Handles one message for the running tracker; false when it is not the menu's to handle.
bool HandleMenuMessage(Tracker& tracker, const MSG& msg);

// The pop-up window class (#32768).
void EnsurePopupClass();
LRESULT PaintPopupWindow(HWND window);

// Menu bar helpers (menu_bar.cpp).
RECT BarItemOnScreen(HWND hwnd, int item);
int BarItemAt(HWND hwnd, POINT screen);
void RepaintBar(HWND hwnd);
// Opens the bar item's pop-up for the running bar tracker; false when the item has none.
bool OpenBarItem(Tracker& tracker, int item);

// Opens the window menu of `hwnd` (system_menu.cpp) and sends the chosen item as WM_SYSCOMMAND;
// false when the window has none or a menu is open.
bool TrackSystemMenu(HWND hwnd);

} // namespace user::menu
