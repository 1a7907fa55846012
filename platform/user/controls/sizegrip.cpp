// A scroll bar with SBS_SIZEGRIP is the size grip of its top-level window: it paints the grip, shows
// the diagonal sizing cursor, and a press on it sizes the window by its bottom right corner, as a
// press on that corner of the border does.
#include "platform/user/controls/control_util.h"
#include "platform/user/controls/registry.h"

namespace user::controls {

LRESULT CALLBACK SizeGripProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return PaintCycle(hwnd, [&](HDC dc) {
            RECT r;
            GetClientRect(hwnd, &r);
            DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        });
    case WM_ERASEBKGND:
        return 1;
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
        return TRUE;
    case WM_LBUTTONDOWN: {
        POINT at = PointFromLParam(lParam);
        ClientToScreen(hwnd, &at);
        SendMessageW(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT,
                     MAKELPARAM(at.x, at.y));
        return 0;
    }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace user::controls
