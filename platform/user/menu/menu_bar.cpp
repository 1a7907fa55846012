// The menu bar of a top-level window. The bar's height, painting and menu loop go through the window
// core's menu-bar hooks: DefWindowProc turns a click on the bar (WM_NCLBUTTONDOWN with HTMENU) into
// SC_MOUSEMENU and Alt with a character into SC_KEYMENU, and those open the item's pop-up. A window
// procedure that keeps either WM_SYSCOMMAND to itself keeps the menu closed.
#include "platform/user/dialog/mnemonic.h"
#include "platform/user/hooks.h"
#include "platform/user/menu/menu_track.h"
#include "platform/user/user.h"

#include <map>

namespace user::menu {
namespace {

std::map<HWND, RECT>& barRects() { // the bar in window coordinates, as last painted
    static std::map<HWND, RECT> rects;
    return rects;
}

int BarWidth(int windowWidth) {
    return std::max(1, windowWidth - 2 * GetSystemMetrics(SM_CXFRAME));
}

void TrackBar(HWND hwnd, int item, bool byKeyboard, bool titleOnly) {
    Tracker t;
    t.owner = hwnd;
    t.barWindow = hwnd;
    t.barItem = item;
    t.keyboard = byKeyboard;
    t.titleOnly = titleOnly;
    UINT chosen = RunMenuLoop(t, nullptr, POINT{0, 0});
    if (chosen && IsWindow(hwnd))
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

int BarMnemonic(HWND hwnd, wchar_t key) {
    Menu* menu = Find(GetMenu(hwnd));
    for (size_t i = 0; menu && i < menu->items.size(); ++i)
        if (MnemonicMatches(menu->items[i].text.c_str(), key))
            return int(i);
    return -1;
}

// A press on the bar, Alt with a mnemonic, or F10 and Alt alone, which select the first title and
// open nothing yet, or Alt+Space, which opens the window menu; false when no item answers or a loop
// is open.
bool TrackFromSysCommand(HWND hwnd, POINT screen, wchar_t key, bool keyboard) {
    if (keyboard && key == L' ')
        return TrackSystemMenu(hwnd);
    if (!GetMenu(hwnd) || Active())
        return false;
    bool titleOnly = keyboard && !key;
    int item = titleOnly ? 0 : key ? BarMnemonic(hwnd, key) : BarItemAt(hwnd, screen);
    if (item < 0 || item >= GetMenuItemCount(GetMenu(hwnd)))
        return false;
    TrackBar(hwnd, item, keyboard, titleOnly);
    return true;
}

void ForgetWindow(HWND hwnd) {
    if (HMENU menu = GetMenu(hwnd)) // a window's menu goes with the window
        DestroyMenu(menu);
    barRects().erase(hwnd);
}

[[maybe_unused]] const bool g_hooksInstalled = [] {
    MenuBarHooks hooks;
    hooks.height = [](HWND hwnd, int windowWidth) {
        HMENU menu = GetMenu(hwnd);
        return menu ? LayoutBar(menu, BarWidth(windowWidth)).height : 0;
    };
    hooks.paint = [](HWND hwnd, HDC dc, const RECT& bar) {
        barRects()[hwnd] = bar;
        HMENU menu = GetMenu(hwnd);
        Tracker* t = Active();
        int selected = t && t->barWindow == hwnd ? t->barItem : -1;
        bool open = t && !t->titleOnly;
        PaintBar(dc, menu, bar, LayoutBar(menu, bar.right - bar.left), selected, open);
    };
    hooks.track = TrackFromSysCommand;
    hooks.destroyed = ForgetWindow;
    SetMenuBarHooks(std::move(hooks));
    return true;
}();

} // namespace

RECT BarItemOnScreen(HWND hwnd, int item) {
    RECT bar = barRects()[hwnd], window;
    GetWindowRect(hwnd, &window);
    BarLayout layout = LayoutBar(GetMenu(hwnd), bar.right - bar.left);
    if (item < 0 || size_t(item) >= layout.items.size())
        return RECT{0, 0, 0, 0};
    RECT r = layout.items[size_t(item)];
    OffsetRect(&r, window.left + bar.left, window.top + bar.top);
    return r;
}

int BarItemAt(HWND hwnd, POINT screen) {
    int count = GetMenuItemCount(GetMenu(hwnd));
    for (int i = 0; i < count; ++i) {
        RECT r = BarItemOnScreen(hwnd, i);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom)
            return i;
    }
    return -1;
}

void RepaintBar(HWND hwnd) {
    if (IsWindow(hwnd))
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
}

bool OpenBarItem(Tracker& t, int item) {
    Menu* menu = Find(GetMenu(t.barWindow));
    if (!menu || item < 0 || size_t(item) >= menu->items.size())
        return false;
    t.barItem = item;
    RepaintBar(t.barWindow);
    const Item& entry = menu->items[size_t(item)];
    if (!entry.IsEnabled())
        return true;
    if (!entry.sub) {
        t.done = true, t.chosen = UINT(entry.id);
        return true;
    }
    RECT r = BarItemOnScreen(t.barWindow, item);
    OpenPopupLevel(t, entry.sub, POINT{r.left, r.bottom}, TPM_LEFTALIGN, item);
    if (t.keyboard && !t.levels.empty()) {
        t.levels[0].selected = GetMenuItemCount(entry.sub) > 0 ? 0 : -1;
        InvalidateRect(t.levels[0].window, nullptr, FALSE);
    }
    return true;
}

} // namespace user::menu

using namespace user::menu;

HMENU GetMenu(HWND hwnd) {
    if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        return nullptr;
    auto menu = reinterpret_cast<HMENU>(GetWindowLongPtrW(hwnd, GWLP_ID));
    return IsMenu(menu) ? menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) || (menu && !IsMenu(menu))) {
        SetLastError(menu && !IsMenu(menu) ? ERROR_INVALID_MENU_HANDLE : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    SetWindowLongPtrW(hwnd, GWLP_ID, reinterpret_cast<LONG_PTR>(menu));
    return DrawMenuBar(hwnd);
}

BOOL DrawMenuBar(HWND hwnd) {
    if (!IsWindow(hwnd))
        return FALSE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RepaintBar(hwnd);
    return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
    if (!rect)
        return FALSE;
    if (Tracker* t = Active())
        for (const Level& level : t->levels)
            if (level.menu == menu && item < level.layout.items.size()) {
                RECT w;
                GetWindowRect(level.window, &w);
                *rect = level.layout.items[item];
                OffsetRect(rect, w.left, w.top);
                return TRUE;
            }
    if (hwnd && GetMenu(hwnd) == menu && item < UINT(GetMenuItemCount(menu))) {
        *rect = BarItemOnScreen(hwnd, int(item));
        return rect->right > rect->left;
    }
    return FALSE;
}
