// Sent messages: a direct, nested call of the window procedure. The caller's reference keeps the
// window record alive through the call, so a window that destroys itself in its handler is safe.
#include "platform/user/wm/internal.h"

namespace user::detail {

namespace {

LRESULT Call(const WindowRef& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = w->proc;
    if (!proc)
        return DefWindowProcW(w->handle, msg, wParam, lParam);
    return proc(w->handle, msg, wParam, lParam);
}

} // namespace

LRESULT Send(const WindowRef& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRef keep = w;
#ifdef DOD_CHECKED
    // A handler that draws into a DC it was handed gives it back as it found it.
    if (HDC dc = PaintedDc(msg, wParam, lParam)) {
        const gdi::DcPicture before = gdi::PictureOfDc(dc);
        LRESULT result = Call(keep, msg, wParam, lParam);
        CheckDcRestored(dc, before, keep->handle,
                        msg == WM_DRAWITEM     ? "WM_DRAWITEM"
                        : msg == WM_ERASEBKGND ? "WM_ERASEBKGND"
                                               : "WM_PRINTCLIENT");
        return result;
    }
#endif
    return Call(keep, msg, wParam, lParam);
}

LRESULT SendIfAlive(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowRef w = Find(hwnd);
    return w ? Send(w, msg, wParam, lParam) : 0;
}

} // namespace user::detail

using namespace user::detail;

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        std::vector<HWND> tops = TopLevelOrder();
        for (HWND h : tops)
            SendIfAlive(h, msg, wParam, lParam);
        return 1;
    }
    WindowRef w = Lookup(hwnd);
    return w ? Send(w, msg, wParam, lParam) : 0;
}

BOOL SendNotifyMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd != HWND_BROADCAST && !Lookup(hwnd))
        return FALSE;
    SendMessageW(hwnd, msg, wParam, lParam);
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, msg, wParam, lParam) : 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    return proc(hwnd, msg, wParam, lParam);
}

BOOL InSendMessage() {
    return FALSE;
}

BOOL MessageBeep(UINT) {
    return TRUE;
}
