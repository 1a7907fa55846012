// The window menu of a top-level window with WS_SYSMENU, opened by Alt+Space: Restore, Move, Size,
// Minimize, Maximize and Close, each enabled as the window's state and styles allow. It opens under
// the caption's left end with its first item selected; the chosen item is sent to the window as
// WM_SYSCOMMAND, so Move and Size start the keyboard move and size. A window manager that keeps
// Alt+Space for its own menu never lets it arrive here.
#include "platform/user/menu/menu_track.h"
#include "platform/user/user.h"

namespace user::menu {
namespace {

struct Entry {
    UINT command;
    const wchar_t* text;
};
constexpr Entry kEntries[] = {
    {SC_RESTORE, L"&Restore"},     {SC_MOVE, L"&Move"},         {SC_SIZE, L"&Size"},
    {SC_MINIMIZE, L"Mi&nimize"},   {SC_MAXIMIZE, L"Ma&ximize"}, {0, nullptr},
    {SC_CLOSE, L"&Close\tAlt+F4"},
};

bool Enabled(HWND hwnd, UINT command) {
    DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
    bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
    switch (command) {
    case SC_RESTORE:
        return minimized || maximized;
    case SC_MOVE:
        return !maximized;
    case SC_SIZE:
        return (style & WS_THICKFRAME) && !minimized && !maximized;
    case SC_MINIMIZE:
        return (style & WS_MINIMIZEBOX) && !minimized;
    case SC_MAXIMIZE:
        return (style & WS_MAXIMIZEBOX) && !maximized;
    case SC_CLOSE:
        return !(GetClassLongW(hwnd, GCL_STYLE) & CS_NOCLOSE);
    }
    return false;
}

HMENU Build(HWND hwnd) {
    HMENU menu = CreatePopupMenu();
    for (const Entry& e : kEntries) {
        if (!e.text)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING | (Enabled(hwnd, e.command) ? 0 : MF_GRAYED), e.command, e.text);
    }
    return menu;
}

// Under the left end of the caption, inside the frame.
POINT Anchor(HWND hwnd) {
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    int frame = origin.x - window.left;
    int captionBottom = std::min<int>(origin.y, window.top + frame + GetSystemMetrics(SM_CYCAPTION));
    return POINT{window.left + frame, captionBottom};
}

} // namespace

bool TrackSystemMenu(HWND hwnd) {
    if (!(GetWindowLongW(hwnd, GWL_STYLE) & WS_SYSMENU) || Active())
        return false;
    HMENU menu = Build(hwnd);
    Tracker t;
    t.owner = hwnd;
    t.flags = TPM_LEFTALIGN | TPM_TOPALIGN;
    t.keyboard = true;
    t.systemMenu = true;
    UINT chosen = RunMenuLoop(t, menu, Anchor(hwnd));
    DestroyMenu(menu);
    if (chosen && IsWindow(hwnd))
        SendMessageW(hwnd, WM_SYSCOMMAND, chosen, 0);
    return true;
}

} // namespace user::menu
