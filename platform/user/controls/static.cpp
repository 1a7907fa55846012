// The "Static" class: text (left, centred, right, without word wrap), icons and bitmaps, and the
// frames and rectangles of the classic look. Statics are transparent to the mouse unless SS_NOTIFY;
// frames paint only their outline, so a parent that draws inside a frame keeps its pixels.
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/control_util.h"
#include "platform/user/controls/registry.h"
#include "platform/user/controls/text.h"
#include "platform/user/icons.h"
#include "platform/user/window_text.h"

namespace user::controls {
namespace {

// The image handle is borrowed: this code never destroys it, and SetImage gives the old one back
// to the caller. imageType tells PaintImage how to draw the handle and the getters whether it is
// the kind asked for.
struct StaticState {
    HANDLE image = nullptr;
    UINT imageType = IMAGE_ICON;
};

StateTable<StaticState>& states() {
    static StateTable<StaticState> t;
    return t;
}

bool IsTextType(DWORD type) {
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
           type == SS_SIMPLE;
}

// SS_LEFTNOWORDWRAP has no case, so it keeps DT_EXPANDTABS alone: left aligned, broken only at the
// line breaks in the text.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFT:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    }
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    // DT_VCENTER works only together with DT_SINGLELINE, so word wrap has to go. SS_CENTER with
    // SS_CENTERIMAGE ends as DT_EXPANDTABS, DT_CENTER, DT_SINGLELINE and DT_VCENTER.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    return format;
}

void PaintImage(HDC dc, const StaticState& s, const RECT& client) {
    if (!s.image)
        return;
    if (s.imageType == IMAGE_ICON) {
        DrawIcon(dc, client.left, client.top, static_cast<HICON>(s.image));
        return;
    }
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, s.image);
    BitBlt(dc, 0, 0, RectWidth(client), RectHeight(client), mem, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before the DC is deleted, because a bitmap can be
    // selected into only one DC at a time and the next paint selects it again.
    SelectObject(mem, old);
    DeleteDC(mem);
}

// Text and image types fill the whole client area first, since WM_ERASEBKGND erases nothing. The
// other types skip the fill, which is what keeps the parent's pixels. The sunken edge comes last
// so that the fill and content cannot cover it.
void Paint(HWND hwnd, HDC dc, const StaticState& s) {
    DWORD style = StyleOf(hwnd);
    DWORD type = style & SS_TYPEMASK;
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = AskColors(hwnd, WM_CTLCOLORSTATIC, dc);
    if (IsTextType(type)) {
        FillRect(dc, &client, brush);
        SelectObject(dc, ControlFont(hwnd));
        DrawControlText(dc, user::WindowText(hwnd), client, TextFormat(style), IsWindowEnabled(hwnd));
    } else if (type == SS_ICON || type == SS_BITMAP) {
        FillRect(dc, &client, brush);
        PaintImage(dc, s, client);
    } else {
        DrawStaticShape(dc, client, type);
    }
    if (style & SS_SUNKEN)
        DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
}

LRESULT OnPaint(HWND hwnd, const StaticState& s) {
    return PaintCycle(hwnd, [&](HDC dc) { Paint(hwnd, dc, s); });
}

// An icon or bitmap static names its resource in the creation text; the text itself stays empty.
LRESULT OnNcCreate(HWND hwnd, StaticState& s, LPARAM lParam) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    DWORD type = DWORD(cs->style) & SS_TYPEMASK;
    if ((type == SS_ICON || type == SS_BITMAP) && cs->lpszName) {
        if (type == SS_ICON)
            s.image = LoadIconW(cs->hInstance, cs->lpszName);
        s.imageType = type == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
        // The name may be an integer resource id instead of a string pointer, so default handling
        // must not store it as text. Clearing it in a copy leaves the caller's structure as it
        // was.
        CREATESTRUCTW copy = *cs;
        copy.lpszName = nullptr;
        return DefWindowProcW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&copy));
    }
    return DefWindowProcW(hwnd, WM_NCCREATE, 0, lParam);
}

// An icon static takes the size of its icon, as on the platform, unless told to keep its own.
void FitToIcon(HWND hwnd, const StaticState& s) {
    DWORD style = StyleOf(hwnd);
    if (!s.image || s.imageType != IMAGE_ICON || (style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)))
        return;
    // DrawIcon draws at the system icon size, so the window takes that size whatever the handle's
    // own dimensions are. SWP_NOMOVE makes the two zero coordinates ignored.
    SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Serves both STM_SETICON and STM_SETIMAGE. The state changes before FitToIcon, which reads it to
// decide whether to resize. A null image clears the control without resizing it, and the caller
// becomes responsible for the returned handle.
LRESULT SetImage(HWND hwnd, StaticState& s, UINT type, HANDLE image) {
    HANDLE old = s.image;
    s.image = image;
    s.imageType = type;
    FitToIcon(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT Dispatch(HWND hwnd, StaticState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool notify = (StyleOf(hwnd) & SS_NOTIFY) != 0;
    switch (msg) {
    case WM_NCCREATE:
        return OnNcCreate(hwnd, s, lParam);
    // WM_NCCREATE came earlier and may have loaded an icon, so the window can now be fitted to it.
    case WM_CREATE:
        FitToIcon(hwnd, s);
        return 0;
    case WM_PAINT:
        return OnPaint(hwnd, s);
    case WM_ERASEBKGND:
        // Claims the background as erased, leaving Paint to decide which types get a fill.
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the mouse on to the window beneath in the same thread, so clicks
        // reach the parent when SS_NOTIFY is absent.
        return notify ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (notify)
            NotifyCommand(hwnd, msg == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
        return 0;
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT: {
        // Default handling runs before the invalidation, so the repaint it causes follows the
        // change, and its result is still what the sender receives.
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case STM_SETICON:
        return SetImage(hwnd, s, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
        return s.imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(s.image) : 0;
    case STM_SETIMAGE:
        return SetImage(hwnd, s, UINT(wParam), reinterpret_cast<HANDLE>(lParam));
    // Answers 0 when the stored image is of another type, so a caller asking for an icon never
    // receives a bitmap handle.
    case STM_GETIMAGE:
        return UINT(wParam) == s.imageType ? reinterpret_cast<LRESULT>(s.image) : 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return states().Route(hwnd, msg, wParam, lParam, Dispatch);
}

} // namespace user::controls
