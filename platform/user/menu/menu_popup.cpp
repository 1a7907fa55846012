// The pop-up menu window and TrackPopupMenu / TrackPopupMenuEx.
#include "platform/user/menu/menu_track.h"
#include "platform/user/user.h"

namespace user::menu {
namespace {

// Shows one open menu level and passes the mouse messages it receives to the active tracker, which
// makes the decisions. The entry point below checks its arguments, runs the menu loop with a
// tracker on its own stack and then returns or posts the chosen command. Painting finds its level
// by window handle in that tracker.
LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Tracker* tracker = Active();
    switch (msg) {
    case WM_PAINT:
        return PaintPopupWindow(hwnd);
    case WM_ERASEBKGND:
        // PaintPopup fills the whole window, so erasing first would only flicker.
        return 1;
    case WM_MOUSEACTIVATE:
        // The owner stays active while its menu is clicked.
        return MA_NOACTIVATE;
    case WM_CLOSE:
        // The window is not destroyed here: the loop sees `done`, and its cleanup closes the
        // levels.
        if (tracker)
            tracker->done = true, tracker->chosen = 0;
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (tracker) {
            // HandleMenuMessage needs the window to turn the client position in lParam into screen
            // coordinates; time and point are not read.
            MSG m{hwnd, msg, wParam, lParam, 0, {0, 0}};
            HandleMenuMessage(*tracker, m);
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

void EnsurePopupClass() {
    // The static's initializer runs once, so later calls do not register the class again.
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_DBLCLKS;
        wc.lpfnWndProc = PopupProc;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
        wc.lpszClassName = L"#32768";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

LRESULT PaintPopupWindow(HWND window) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even if no level matches, since otherwise the window would stay
    // invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &ps);
    if (Tracker* tracker = Active())
        for (const Level& level : tracker->levels)
            if (level.window == window)
                PaintPopup(dc, level.menu, level.layout, level.selected);
    EndPaint(window, &ps);
    return 0;
}

} // namespace user::menu

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPTPMPARAMS) {
    using namespace user::menu;
    if (!Find(menu) || !IsWindow(hwnd) || Active()) {
        SetLastError(Find(menu) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    Tracker tracker;
    tracker.owner = hwnd;
    tracker.flags = flags;
    UINT chosen = RunMenuLoop(tracker, menu, POINT{x, y});
    // Here 0 means that nothing was chosen. Without TPM_RETURNCMD the result is TRUE even for a
    // dismissed menu, and a command arrives as a posted WM_COMMAND once the loop is over.
    if (flags & TPM_RETURNCMD)
        return BOOL(chosen);
    if (chosen)
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, hwnd, nullptr);
}
