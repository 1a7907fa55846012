// DefWindowProcW: the default handling of every message a window procedure passes on. One dispatch
// switch; each case calls a small handler.
#include "platform/user/presenter.h"
#include "platform/user/wm/internal.h"
#include "platform/user/wm/nonclient.h"

#include <cstring>

using namespace user::detail;

namespace {

// Takes the initial title from the creation record. A null name, or an integer resource id in the
// pointer's place, is skipped because it can't be read as a string. TRUE lets the creation go on;
// FALSE would abort it.
LRESULT OnNcCreate(Window& w, const CREATESTRUCTW* cs) {
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        w.text = cs->lpszName;
    return TRUE;
}

// Turns the proposed window rectangle into the client rectangle in place. Both forms of the
// message are reduced to one RECT pointer: rgrc[0] when wParam is nonzero, lParam itself
// otherwise. rgrc[1] and rgrc[2] are left alone.
LRESULT OnNcCalcSize(Window& w, WPARAM calcValid, LPARAM lParam) {
    RECT* r =
        calcValid ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    if (r)
        *r = CalcClientRect(w, *r);
    return 0;
}

// Stores the text, with null as empty, then refreshes what shows it. WS_CAPTION is made of two
// bits, so the test compares the whole mask: a window with only a border has one of them and no
// title to repaint. The presenter hears of each top-level change, captioned or not. A child
// repaints nothing here.
LRESULT OnSetText(const WindowRef& w, LPCWSTR text) {
    w->text = text ? text : L"";
    if (!w->parent && (w->style & WS_CAPTION) == WS_CAPTION)
        PaintFrame(w);
    if (!w->parent)
        if (user::Presenter* p = user::GetPresenter())
            p->TopLevelChanged(w->handle);
    return TRUE;
}

// Copies at most size - 1 characters and always terminates. For "Hello" and a size of 3, n is
// min(5, 2) = 2, the buffer gets "He" and a zero, and 2 is returned. A size of 0 must leave first,
// or the subtraction would wrap round.
LRESULT OnGetText(const Window& w, WPARAM size, LPWSTR buffer) {
    if (!buffer || size == 0)
        return 0;
    size_t n = std::min(w.text.size(), size_t(size) - 1);
    w.text.copy(buffer, n);
    buffer[n] = 0;
    return LRESULT(n);
}

// Keeps the handle only: the old font is not deleted, so whoever made a font remains in charge of
// it while the window uses it.
LRESULT OnSetFont(const WindowRef& w, HFONT font, BOOL redraw) {
    w->font = font;
    if (redraw)
        InvalidateRect(w->handle, nullptr, TRUE);
    return 0;
}

// Resolves the class background's two encodings. Values from 1 to COLOR_MENUBAR + 1 are a system
// colour index plus one, so 1 gives colour 0; 0 stays a null brush, and anything larger is taken
// as a real handle.
HBRUSH ClassBrush(const Window& w) {
    uintptr_t value = reinterpret_cast<uintptr_t>(w.cls->background);
    if (value > 0 && value <= COLOR_MENUBAR + 1)
        return GetSysColorBrush(int(value - 1));
    return w.cls->background;
}

// Returns 1 only when it filled the background; 0 tells the sender that it is still to be erased.
// Filling the clip box limits the work to the part being painted.
LRESULT OnEraseBackground(const Window& w, HDC dc) {
    HBRUSH brush = ClassBrush(w);
    if (!brush || !dc)
        return 0;
    RECT r;
    GetClipBox(dc, &r);
    FillRect(dc, &r, brush);
    return 1;
}

// An empty paint cycle is still needed: BeginPaint validates the update region, and without it
// WM_PAINT would keep coming back.
LRESULT OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    if (BeginPaint(hwnd, &ps))
        EndPaint(hwnd, &ps);
    return 0;
}

// The flag is set before PaintFrame so that the caption is drawn in its new state. TRUE agrees to
// the change; FALSE would refuse a deactivation.
LRESULT OnNcActivate(const WindowRef& w, BOOL active) {
    w->ncActive = active != FALSE;
    PaintFrame(w);
    return TRUE;
}

// Focus follows activation, except when the high word says the window is minimized.
LRESULT OnActivate(const Window& w, WPARAM wParam) {
    if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
        SetFocus(w.handle);
    return 0;
}

// Asks the parent first, and its nonzero answer wins. As the parent's default handling does the
// same, the question climbs to the top of the child chain; MA_ACTIVATE is the answer when nobody
// objects.
LRESULT OnMouseActivate(const Window& w, WPARAM top, LPARAM lParam) {
    if (w.style & WS_CHILD)
        if (WindowRef p = Find(w.parent))
            if (LRESULT r = Send(p, WM_MOUSEACTIVATE, top, lParam))
                return r;
    return MA_ACTIVATE;
}

// Opposite edges and opposite corners share a cursor, as they size along the same line. Every
// other hit, the caption included, gets the arrow.
HCURSOR CursorForHit(SHORT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return LoadCursorW(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
        return LoadCursorW(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return LoadCursorW(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return LoadCursorW(nullptr, IDC_SIZENESW);
    }
    return LoadCursorW(nullptr, IDC_ARROW);
}

// The parent decides first; a client hit gets the class cursor; HTERROR on a press beeps.
LRESULT OnSetCursor(const Window& w, WPARAM wParam, LPARAM lParam) {
    if (w.style & WS_CHILD)
        if (WindowRef p = Find(w.parent))
            if (Send(p, WM_SETCURSOR, wParam, lParam))
                return TRUE;
    // The low word is the hit code, the high word the mouse message that caused this one.
    SHORT hit = SHORT(LOWORD(lParam));
    UINT mouseMsg = HIWORD(lParam);
    if (hit == HTERROR) {
        if (mouseMsg == WM_LBUTTONDOWN || mouseMsg == WM_RBUTTONDOWN || mouseMsg == WM_MBUTTONDOWN)
            MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        // With no class cursor the shape is left as it is, and FALSE reports that nothing was set.
        if (!w.cls->cursor)
            return FALSE;
        SetCursor(w.cls->cursor);
        return TRUE;
    }
    SetCursor(CursorForHit(hit));
    return TRUE;
}

// A caption button presses only when it works: the close box without CS_NOCLOSE, the others with
// their WS_MAXIMIZEBOX or WS_MINIMIZEBOX.
bool ButtonWorks(const Window& w, WPARAM hit) {
    if (hit == HTCLOSE)
        return !(w.cls->style & CS_NOCLOSE);
    return (w.style & (hit == HTMAXBUTTON ? WS_MAXIMIZEBOX : WS_MINIMIZEBOX)) != 0;
}

// Turns a press on the frame into the matching system command, sent through the window's own
// procedure so that it can intercept it. Caption buttons go straight to tracking. For the borders
// the hit code is rebased to WMSZ_: HTLEFT becomes WMSZ_LEFT, and HTBOTTOMRIGHT, seven further on,
// becomes WMSZ_BOTTOMRIGHT. Both ranges must keep the same order; StartSizing reverses the sum.
LRESULT OnNcLButtonDown(const WindowRef& w, WPARAM hit, LPARAM lParam) {
    // Signed extraction matters: a point on the frame may have negative screen coordinates.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (hit == HTCAPTION)
        Send(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    else if (hit == HTMENU)
        Send(w, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lParam);
    else if ((hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON) && ButtonWorks(*w, hit))
        StartCaptionTracking(w->handle, LRESULT(hit), at);
    else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        Send(w, WM_SYSCOMMAND, SC_SIZE | (hit - HTLEFT + WMSZ_LEFT), lParam);
    return 0;
}

// A double click on the caption maximizes the window, or restores it when maximized or minimized.
LRESULT OnNcLButtonDblClk(const WindowRef& w, WPARAM hit, LPARAM lParam) {
    if (hit != HTCAPTION || !(w->style & WS_MAXIMIZEBOX))
        return 0;
    bool restore = (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) != 0;
    return Send(w, WM_SYSCOMMAND, restore ? SC_RESTORE : SC_MAXIMIZE, lParam);
}

// SC_SIZE names the edge in its low four bits (WMSZ_), none for the window menu's Size, which sizes
// by the keys; sizing needs a thick frame and a window that is neither maximized nor minimized.
void StartSizing(const WindowRef& w, WPARAM cmd, LPARAM lParam) {
    WPARAM edge = cmd & 0x000f;
    bool sizable = !w->parent && (w->style & WS_THICKFRAME) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE));
    if (sizable && edge == 0)
        StartKeyboardTracking(w->handle, true);
    else if (sizable && edge >= WMSZ_LEFT && edge <= WMSZ_BOTTOMRIGHT)
        StartCaptionTracking(w->handle, LRESULT(edge - WMSZ_LEFT + HTLEFT),
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

// A disabled window takes no input, so its close box (or the window manager's close request) does
// nothing; the modal dialog that disabled it comes to the front instead, the innermost of a nest.
LRESULT CloseUnlessDisabled(const WindowRef& w) {
    if (IsWindowEnabled(w->handle))
        return Send(w, WM_CLOSE, 0, 0);
    HWND front = w->handle;
    // Walks from popup to popup until a window names itself, or none, as its last active popup;
    // `front` is then the innermost one.
    for (HWND next = GetLastActivePopup(front); next && next != front; next = GetLastActivePopup(front))
        front = next;
    if (front != w->handle && IsWindowEnabled(front))
        SetActiveWindow(front);
    return 0;
}

// Carries out the window menu's commands, whether sent by the handlers here or by others. The low
// four bits are masked off before the switch because SC_MOVE and SC_SIZE use them for details.
// Moving applies only to a window that has no parent and is not maximized.
LRESULT OnSysCommand(const WindowRef& w, WPARAM cmd, LPARAM lParam) {
    switch (cmd & 0xfff0) {
    case SC_CLOSE:
        return CloseUnlessDisabled(w);
    case SC_MOVE:
        // SC_MOVE itself comes from the window menu and moves by the keys; the caption's press says
        // HTCAPTION in the low bits and where it was.
        if (!w->parent && !(w->style & WS_MAXIMIZE) && (cmd & 0x000f) == 0)
            StartKeyboardTracking(w->handle, false);
        else if (!w->parent && !(w->style & WS_MAXIMIZE))
            StartCaptionTracking(w->handle, HTCAPTION, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case SC_SIZE:
        StartSizing(w, cmd, lParam);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(w->handle, SW_SHOWMAXIMIZED);
        return 0;
    case SC_MINIMIZE:
        ShowWindow(w->handle, SW_MINIMIZE);
        return 0;
    case SC_RESTORE:
        ShowWindow(w->handle, SW_RESTORE);
        return 0;
    case SC_MOUSEMENU:
        TrackMenuBar(w->handle, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, false);
        return 0;
    case SC_KEYMENU:
        // The character arrives in lParam; 0, as OnSysKeyUp sends it, means no mnemonic was typed.
        TrackMenuBar(w->handle, POINT{0, 0}, wchar_t(lParam), true);
        return 0;
    }
    return 0;
}

// Alt with a character: the top-level window's menu bar looks for the item with that mnemonic;
// Alt+Space opens its window menu.
LRESULT OnSysChar(const WindowRef& w, WPARAM ch) {
    Send(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(ch));
    return 0;
}

// Alt+F4: bit 29 of lParam is set while Alt is held. The command goes to the top-level window, so
// it works with the focus in a child control, and through SC_CLOSE, so a disabled window stays
// open.
LRESULT OnSysKeyDown(const WindowRef& w, WPARAM vk, LPARAM lParam) {
    if (vk == VK_F4 && (lParam & (1 << 29))) {
        WindowRef root = RootOf(w);
        Send(root, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

// F10, or Alt pressed and released on its own, enters menu mode with the first title chosen.
LRESULT OnSysKeyUp(const WindowRef& w, WPARAM vk) {
    // F10 counts only with Shift and Control up; GetKeyState is negative for a key that is down.
    bool f10 = vk == VK_F10 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0;
    if (f10 || (vk == VK_MENU && AltReleasedAlone()))
        Send(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, 0);
    return 0;
}

// Holds a new size within the track limits, which the window may adjust through WM_GETMINMAXINFO.
// A popup or child without a thick frame is exempt and may be of any size.
LRESULT OnWindowPosChanging(const Window& w, WINDOWPOS* wp) {
    if (!wp || (wp->flags & SWP_NOSIZE))
        return 0;
    if (!(w.style & WS_THICKFRAME) && (w.style & (WS_POPUP | WS_CHILD)))
        return 0;
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendIfAlive(w.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // The upper bound is raised to the minimum because std::clamp is undefined when its bounds
    // cross. With a minimum of 200 and a maximum of 150, the range becomes 200 to 200, so the
    // minimum wins.
    wp->cx =
        std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
    wp->cy =
        std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    return 0;
}

// WM_MOVE and WM_SIZE come from here, so a window that handles WM_WINDOWPOSCHANGED without passing
// it on gets neither.
LRESULT OnWindowPosChanged(const WindowRef& w, const WINDOWPOS* wp) {
    if (!wp)
        return 0;
    HWND hwnd = w->handle;
    if (!(wp->flags & SWP_NOCLIENTMOVE))
        Send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    // The WM_MOVE handler may have destroyed the window, so it is checked again before WM_SIZE.
    if (Alive(hwnd) && !(wp->flags & SWP_NOCLIENTSIZE)) {
        WPARAM kind = (w->style & WS_MAXIMIZE)   ? SIZE_MAXIMIZED
                      : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                 : SIZE_RESTORED;
        Send(w, WM_SIZE, kind, MAKELPARAM(Width(w->client), Height(w->client)));
    }
    return 0;
}

// Edits and list boxes get the window colours, the others the button face ones. The colours are
// set in the control's context while the returned brush fills its background, so the two must
// match. It is a system brush, which the caller must not delete.
LRESULT OnCtlColor(UINT msg, HDC dc) {
    bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
    if (msg == WM_CTLCOLORSCROLLBAR)
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_3DFACE));
}

// F1 in `w`: WM_HELP to the window itself, which a window that offers no help passes up.
LRESULT OnKeyF1(const Window& w) {
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = (w.style & WS_CHILD) ? int(w.id) : 0;
    info.hItemHandle = w.handle;
    GetCursorPos(&info.MousePos);
    return SendIfAlive(w.handle, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// A child passes the message to its parent, any other window to its owner; with neither, 0 ends
// the climb.
LRESULT PassToParent(const Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND up = (w.style & WS_CHILD) ? w.parent : w.owner;
    return up ? SendIfAlive(up, msg, wParam, lParam) : 0;
}

// Turns painting off by clearing the visible bit directly, without ShowWindow and its messages.
// Turning it on again invalidates nothing, so the caller must ask for the repaint itself.
LRESULT OnSetRedraw(Window& w, BOOL redraw) {
    if (redraw)
        w.style |= WS_VISIBLE;
    else
        w.style &= ~WS_VISIBLE;
    return 0;
}

LRESULT OnNcMouseMove(const Window&) {
    return 0;
}

} // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // An unknown handle gets 0. The reference found here serves the whole dispatch, but handlers
    // that send messages may see the window destroyed meanwhile, which is why some check with
    // Alive or SendIfAlive.
    WindowRef w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        return OnNcCreate(*w, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_NCCALCSIZE:
        return OnNcCalcSize(*w, wParam, lParam);
    case WM_NCHITTEST:
        return HitTestFrame(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        PaintFrame(w);
        return 0;
    case WM_NCACTIVATE:
        return OnNcActivate(w, BOOL(wParam));
    case WM_NCLBUTTONDOWN:
        return OnNcLButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        return OnNcLButtonDblClk(w, wParam, lParam);
    case WM_NCMOUSEMOVE:
        return OnNcMouseMove(*w);
    case WM_SETTEXT:
        return OnSetText(w, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return OnGetText(*w, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH:
        // Counts characters without the terminator.
        return LRESULT(w->text.size());
    case WM_SETFONT:
        return OnSetFont(w, reinterpret_cast<HFONT>(wParam), BOOL(LOWORD(lParam)));
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_ERASEBKGND:
        return OnEraseBackground(*w, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        return OnPaint(hwnd);
    case WM_CLOSE:
        // Closing destroys by default; a window that wants to ask first must handle WM_CLOSE and
        // not pass it on.
        DestroyWindow(hwnd);
        return 0;
    case WM_ACTIVATE:
        return OnActivate(*w, wParam);
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(*w, wParam, lParam);
    case WM_SETCURSOR:
        return OnSetCursor(*w, wParam, lParam);
    case WM_SYSCOMMAND:
        return OnSysCommand(w, wParam, lParam);
    case WM_SYSKEYDOWN:
        return OnSysKeyDown(w, wParam, lParam);
    case WM_SYSKEYUP:
        return OnSysKeyUp(w, wParam);
    case WM_SYSCHAR:
        return OnSysChar(w, wParam);
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(*w, reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_WINDOWPOSCHANGED:
        return OnWindowPosChanged(w, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return OnCtlColor(msg, reinterpret_cast<HDC>(wParam));
    case kKeyF1:
        return OnKeyF1(*w);
    case WM_CONTEXTMENU:
    case WM_HELP:
        return PassToParent(*w, msg, wParam, lParam);
    case WM_MOUSEWHEEL:
        // The wheel climbs through parents only: the child test keeps PassToParent from handing it
        // to a top-level window's owner.
        return (w->style & WS_CHILD) ? PassToParent(*w, msg, wParam, lParam) : 0;
    case WM_SETREDRAW:
        return OnSetRedraw(*w, BOOL(wParam));
    case WM_CANCELMODE:
        // Releases the capture only when this window holds it, so another window's drag is not cut
        // short.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        // Agrees by default to the session ending and to a minimized window being opened; a window
        // that objects must answer FALSE itself.
        return TRUE;
    case WM_NOTIFYFORMAT:
        return NFR_UNICODE;
    case WM_GETDLGCODE:
        return 0;
    }
    return 0;
}
