// The menu loop. The first pop-up holds the mouse capture, so every mouse message arrives there and
// is hit-tested in screen coordinates against the open levels (innermost first) and the menu bar;
// keys reach the loop through the message filter wherever the focus is. Sub-menus open as soon as
// their item is selected.
#include "platform/user/menu/menu_track.h"

#include "platform/user/dialog/mnemonic.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

namespace user::menu {
namespace {

// Runs one menu at a time: RunMenuLoop publishes its tracker here, opens the first level or title
// and pumps messages until a choice, a cancel or a lost capture. Messages go through
// HandleMenuMessage to the key, character or mouse handlers, which change the tracker and its
// stack of open levels. A tracker is in one of two states: a title chosen with no pop-up open, or
// at least one level open. Whatever moves between them must also move the capture, because the
// loop stops when CaptureWindow no longer holds it. Finish just records the result; windows are
// closed after the loop.
Tracker* g_active = nullptr;

RECT ScreenArea() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Notify(const Tracker& t) {
    return !(t.flags & TPM_NONOTIFY);
}

void SendMenuSelect(Tracker& t, const Level& level) {
    if (!Notify(t) || level.selected < 0)
        return;
    const Item& item = Find(level.menu)->items[size_t(level.selected)];
    UINT flags = item.flags | MF_HILITE | (item.sub ? MF_POPUP : 0);
    // An item with a pop-up is reported by its index, a command by its id.
    WPARAM which = item.sub ? WPARAM(level.selected) : WPARAM(item.id);
    SendMessageW(t.owner, WM_MENUSELECT, MAKEWPARAM(which, flags), reinterpret_cast<LPARAM>(level.menu));
}

// Places a pop-up of `size` by the TPM_ alignment, kept on the screen.
POINT Place(POINT at, SIZE size, UINT flags) {
    if (flags & TPM_CENTERALIGN)
        at.x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        at.x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        at.y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        at.y -= size.cy;
    RECT s = ScreenArea();
    // The far edge is applied first and the near edge last, so a pop-up too large for the screen
    // keeps its left or top visible. On a screen 800 wide, x 750 with width 120 becomes 680.
    at.x = std::max(s.left, std::min<LONG>(at.x, s.right - size.cx));
    at.y = std::max(s.top, std::min<LONG>(at.y, s.bottom - size.cy));
    return at;
}

// Closes the innermost level first and leaves `level` levels open; 0 closes them all, including
// the one holding the capture.
void CloseFrom(Tracker& t, size_t level) {
    while (t.levels.size() > level) {
        DestroyWindow(t.levels.back().window);
        t.levels.pop_back();
    }
}

void Repaint(const Level& level) {
    InvalidateRect(level.window, nullptr, FALSE);
    UpdateWindow(level.window);
}

} // namespace

void OpenPopupLevel(Tracker& t, HMENU menu, POINT at, UINT align, int parentIndex) {
    EnsurePopupClass();
    if (Notify(t))
        SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(parentIndex, t.systemMenu && t.levels.empty()));
    Level level;
    level.menu = menu;
    level.layout = LayoutPopup(menu, GetSystemMetrics(SM_CYSCREEN));
    POINT p = Place(at, level.layout.size, align);
    level.window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"#32768", L"", WS_POPUP, p.x,
                        p.y, level.layout.size.cx, level.layout.size.cy, t.owner, nullptr, nullptr, nullptr);
    if (!level.window)
        return;
    t.levels.push_back(level);
    ShowWindow(level.window, SW_SHOWNOACTIVATE);
    UpdateWindow(level.window);
}

namespace {

void OpenSub(Tracker& t, size_t levelIndex) {
    Level& level = t.levels[levelIndex];
    const Item& item = Find(level.menu)->items[size_t(level.selected)];
    RECT r = level.layout.items[size_t(level.selected)], w;
    GetWindowRect(level.window, &w);
    // The 3 is the pop-up's frame. With the window's top at 50 and the item's at 20, the new
    // pop-up starts at 67 and its first item at 70, level with its parent.
    POINT at{w.left + r.right - 3, w.top + r.top - 3};
    // Copied because the owner may change the menu during WM_INITMENUPOPUP.
    HMENU sub = item.sub;
    OpenPopupLevel(t, sub, at, TPM_LEFTALIGN, level.selected);
}

bool Selectable(const Item& item) {
    return !item.IsSeparator();
}

void Select(Tracker& t, size_t levelIndex, int item, bool openSub) {
    Level& level = t.levels[levelIndex];
    // Moving the mouse within an item whose pop-up is open must not close and reopen it.
    if (level.selected == item && t.levels.size() > levelIndex + 1)
        return;
    CloseFrom(t, levelIndex + 1);
    Level& current = t.levels[levelIndex];
    // A separator or a negative index clears the selection, and nothing is reported for it.
    current.selected = item >= 0 && Selectable(Find(current.menu)->items[size_t(item)]) ? item : -1;
    Repaint(current);
    SendMenuSelect(t, current);
    if (openSub && current.selected >= 0) {
        const Item& chosen = Find(current.menu)->items[size_t(current.selected)];
        // The pop-up's handle may have been destroyed since the item was made, so it is looked up
        // before opening.
        if (chosen.sub && chosen.IsEnabled() && Find(chosen.sub))
            OpenSub(t, levelIndex);
    }
}

void Finish(Tracker& t, UINT chosen) {
    t.done = true;
    t.chosen = chosen;
}

// Chooses the selected item of a level: a command ends the loop, a sub-menu opens with its first item.
void Activate(Tracker& t, size_t levelIndex) {
    Level& level = t.levels[levelIndex];
    if (level.selected < 0)
        return;
    const Item& item = Find(level.menu)->items[size_t(level.selected)];
    if (!item.IsEnabled())
        return;
    if (!item.sub)
        return Finish(t, UINT(item.id));
    // The mouse may have opened the pop-up already. From here on `level` and `item` may dangle, so
    // the levels are reached through the tracker.
    if (t.levels.size() == levelIndex + 1)
        OpenSub(t, levelIndex);
    if (t.levels.size() > levelIndex + 1 && t.levels.back().selected < 0)
        Select(t, t.levels.size() - 1, 0, false);
}

int Step(const Level& level, int direction) {
    const std::vector<Item>& items = Find(level.menu)->items;
    int n = int(items.size());
    for (int k = 1, i = level.selected; k <= n; ++k) {
        // With 5 items and none selected, down gives (-1 + 1 + 5) % 5 = 0 and up gives (5 - 1 + 5)
        // % 5 = 4. Separators are passed over, and after n tries the selection stays as it was,
        // which also covers an empty menu.
        i = ((i < 0 && direction < 0 ? n : i) + direction + n) % n;
        if (Selectable(items[size_t(i)]))
            return i;
    }
    return level.selected;
}

// The window holding the capture: the first pop-up, or the bar's window while only a title is chosen.
HWND CaptureWindow(const Tracker& t) {
    return t.levels.empty() ? t.barWindow : t.levels[0].window;
}

bool Running(const Tracker& t) {
    return !t.done && (t.titleOnly || !t.levels.empty());
}

// Opens the chosen title's pop-up with its first item selected.
void OpenTitle(Tracker& t) {
    // Cleared before OpenBarItem repaints the bar, so that the title is drawn pressed. `keyboard`
    // makes that call select the pop-up's first item.
    t.titleOnly = false;
    t.keyboard = true;
    if (!OpenBarItem(t, t.barItem))
        return Finish(t, 0);
    if (!t.levels.empty())
        SetCapture(t.levels[0].window);
    else if (!t.done)
        t.titleOnly = true; // a disabled title opens nothing and stays chosen
}

void BackToTitle(Tracker& t) {
    // This destroys the window with the capture, so the bar's window takes it over at once. The
    // repaint comes last, when titleOnly already makes the title look raised.
    CloseFrom(t, 0);
    t.titleOnly = true;
    SetCapture(t.barWindow);
    RepaintBar(t.barWindow);
}

void ChooseTitle(Tracker& t, int item) {
    t.barItem = item;
    RepaintBar(t.barWindow);
}

// The keys the loop acts on; false for any other key, which becomes a character for the mnemonics.
bool OnTitleKey(Tracker& t, UINT vk) {
    int n = GetMenuItemCount(GetMenu(t.barWindow));
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
        if (n > 0)
            ChooseTitle(t, (t.barItem + (vk == VK_LEFT ? n - 1 : 1)) % n);
        return true;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        OpenTitle(t);
        return true;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10:
        Finish(t, 0);
        return true;
    }
    return false;
}

void OnTitleChar(Tracker& t, wchar_t ch) {
    const std::vector<Item>& titles = Find(GetMenu(t.barWindow))->items;
    for (size_t i = 0; i < titles.size(); ++i)
        if (MnemonicMatches(titles[i].text.c_str(), ch)) {
            ChooseTitle(t, int(i));
            return OpenTitle(t);
        }
    MessageBeep(0);
}

void SwitchBarItem(Tracker& t, int item) {
    if (item == t.barItem || item < 0)
        return;
    CloseFrom(t, 0);
    // A title without a pop-up is a command whose id OpenBarItem has stored, so passing t.chosen
    // on keeps it.
    if (!OpenBarItem(t, item) || t.levels.empty())
        return Finish(t, t.chosen);
    SetCapture(t.levels[0].window);
}

bool OnKey(Tracker& t, UINT vk) {
    if (t.titleOnly)
        return OnTitleKey(t, vk);
    Level& inner = t.levels.back();
    size_t innerIndex = t.levels.size() - 1;
    switch (vk) {
    case VK_DOWN:
    case VK_UP:
        Select(t, innerIndex, Step(inner, vk == VK_DOWN ? 1 : -1), false);
        return true;
    case VK_RIGHT:
        if (inner.selected >= 0 && Find(inner.menu)->items[size_t(inner.selected)].sub)
            Activate(t, innerIndex);
        else if (t.barWindow)
            SwitchBarItem(t, (t.barItem + 1) % GetMenuItemCount(GetMenu(t.barWindow)));
        return true;
    case VK_LEFT:
        if (t.levels.size() > 1) {
            CloseFrom(t, innerIndex), Repaint(t.levels.back());
        } else if (t.barWindow) {
            int n = GetMenuItemCount(GetMenu(t.barWindow));
            SwitchBarItem(t, (t.barItem + n - 1) % n);
        }
        return true;
    case VK_RETURN:
        Activate(t, innerIndex);
        return true;
    case VK_ESCAPE:
        if (t.levels.size() > 1)
            CloseFrom(t, innerIndex), Repaint(t.levels.back());
        else if (t.barWindow)
            BackToTitle(t);
        else
            Finish(t, 0);
        return true;
    case VK_MENU:
    case VK_F10:
        Finish(t, 0);
        return true;
    }
    return false;
}

void OnChar(Tracker& t, wchar_t ch) {
    if (t.titleOnly)
        return OnTitleChar(t, ch);
    size_t innerIndex = t.levels.size() - 1;
    const std::vector<Item>& items = Find(t.levels.back().menu)->items;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].IsSeparator() && MnemonicMatches(items[i].text.c_str(), ch)) {
            Select(t, innerIndex, int(i), false);
            return Activate(t, innerIndex);
        }
    MessageBeep(0);
}

// The innermost level under a screen point and the item there.
bool HitLevel(const Tracker& t, POINT screen, size_t* levelIndex, int* item) {
    // Going from the last level down lets a sub-menu win where it overlaps its parent. On the
    // frame the result is true with item -1.
    for (size_t i = t.levels.size(); i-- > 0;) {
        RECT w;
        GetWindowRect(t.levels[i].window, &w);
        if (screen.x >= w.left && screen.x < w.right && screen.y >= w.top && screen.y < w.bottom) {
            *levelIndex = i;
            *item = ItemAt(t.levels[i].layout.items, POINT{screen.x - w.left, screen.y - w.top});
            return true;
        }
    }
    return false;
}

void OnTitleMouse(Tracker& t, UINT msg, POINT screen) {
    // Moves and releases are ignored here; a press on a title opens it and one elsewhere cancels.
    if (msg != WM_LBUTTONDOWN && msg != WM_RBUTTONDOWN)
        return;
    int barItem = BarItemAt(t.barWindow, screen);
    if (barItem < 0)
        return Finish(t, 0);
    ChooseTitle(t, barItem);
    OpenTitle(t);
}

void OnMouse(Tracker& t, UINT msg, POINT screen) {
    if (t.titleOnly)
        return OnTitleMouse(t, msg, screen);
    size_t levelIndex = 0;
    int item = -1;
    bool inside = HitLevel(t, screen, &levelIndex, &item);
    int barItem = t.barWindow ? BarItemAt(t.barWindow, screen) : -1;
    bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
    // The right button chooses only when the caller asked for it with TPM_RIGHTBUTTON.
    bool up = msg == WM_LBUTTONUP || (msg == WM_RBUTTONUP && (t.flags & TPM_RIGHTBUTTON));
    if (!inside) {
        // A press on the title that is already open fails this test and closes the menu below. A
        // release outside does nothing, so the click that opened the title leaves its pop-up open.
        if (barItem >= 0 && barItem != t.barItem && (msg == WM_MOUSEMOVE || down))
            return SwitchBarItem(t, barItem);
        if (down)
            Finish(t, 0);
        return;
    }
    if (msg == WM_MOUSEMOVE || down) {
        if (item >= 0)
            Select(t, levelIndex, item, true);
        return;
    }
    if (up && item >= 0) {
        Select(t, levelIndex, item, true);
        // Looked up again through the tracker because Select may have opened a level and moved the
        // vector. A release on an item with a pop-up leaves that open.
        const Item& chosen = Find(t.levels[levelIndex].menu)->items[size_t(item)];
        if (!chosen.sub && !chosen.IsSeparator() && chosen.IsEnabled())
            Finish(t, UINT(chosen.id));
    }
}

} // namespace

Tracker* Active() {
    return g_active;
}

bool HandleMenuMessage(Tracker& t, const MSG& msg) {
    if (!Running(t))
        return false;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Any other key is a letter typed at the menu: its character comes next and chooses by mnemonic.
        if (!OnKey(t, UINT(msg.wParam)))
            TranslateMessage(&msg);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        OnChar(t, wchar_t(msg.wParam));
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(msg.hwnd, &p);
        OnMouse(t, msg.message, p);
        return true;
    }
    }
    return false;
}

UINT RunMenuLoop(Tracker& t, HMENU menu, POINT at) {
    g_active = &t;
    if (Notify(t))
        SendMessageW(t.owner, WM_ENTERMENULOOP, t.barWindow ? FALSE : TRUE, 0);
    if (t.barWindow) {
        SendMessageW(t.owner, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(t.barWindow)), 0);
        if (t.titleOnly)
            RepaintBar(t.barWindow);
        else if (!OpenBarItem(t, t.barItem))
            Finish(t, 0);
    } else {
        OpenPopupLevel(t, menu, at, t.flags, 0);
        if (t.keyboard && !t.levels.empty())
            Select(t, 0, Step(t.levels[0], 1), false); // opened by a key: the first item is chosen
    }
    if (Running(t)) {
        SetCapture(CaptureWindow(t));
        MessageFilter previous = SetMessageFilter([&t](MSG& msg) { return HandleMenuMessage(t, msg); });
        NotifyModalLoopStarting(CaptureWindow(t));
        MSG msg;
        while (Running(t) && IsWindow(t.owner) && GetCapture() == CaptureWindow(t)) {
            if (!GetMessageW(&msg, nullptr, 0, 0)) {
                PostQuitMessage(int(msg.wParam));
                break;
            }
            if (!HandleMenuMessage(t, msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        SetMessageFilter(std::move(previous));
        if ((t.titleOnly || !t.levels.empty()) && GetCapture() == CaptureWindow(t))
            ReleaseCapture();
    }
    CloseFrom(t, 0);
    g_active = nullptr;
    if (t.barWindow)
        RepaintBar(t.barWindow);
    if (Notify(t) && IsWindow(t.owner))
        SendMessageW(t.owner, WM_EXITMENULOOP, t.barWindow ? FALSE : TRUE, 0);
    return t.done ? t.chosen : 0;
}

} // namespace user::menu
