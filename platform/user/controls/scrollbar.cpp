// The "ScrollBar" class. Pressing an arrow or the trough sends the parent WM_HSCROLL (WM_VSCROLL for
// SBS_VERT) at once and again on a timer while the button stays down over the same part; dragging
// the thumb sends SB_THUMBTRACK for each new position and SB_THUMBPOSITION on release; every
// action ends with SB_ENDSCROLL. The bar never moves its own position: the parent sets it, as on the
// platform. While the thumb is dragged it is drawn at the tracked position.
//
// The classic look: the trough is the scroll bar colour, which in its system brush is the 50 % dither
// of the face and highlight colours; a focused bar shows its focus by inverting its thumb on a timer.
#include "platform/user/controls/control_util.h"
#include "platform/user/controls/registry.h"
#include "platform/user/controls/scrollbar_model.h"

namespace user::controls {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;
constexpr UINT_PTR kBlinkTimer = 2;
constexpr UINT kBlinkMs = 530; // the classic caret's rate

struct ScrollBarState {
    ScrollValues values;
    ScrollPart pressed = ScrollPart::None;
    bool over = false; // the pointer is over the pressed part
    int trackPos = 0;
    int grabOffset = 0; // from the thumb's start to the pointer
    bool focused = false;
    bool blinkShown = false; // the focused thumb is inverted now
};

StateTable<ScrollBarState>& states() {
    static StateTable<ScrollBarState> t;
    return t;
}

bool Vertical(HWND hwnd) {
    return (StyleOf(hwnd) & SBS_VERT) != 0;
}

// Length and breadth swap with the orientation, so the model works along one axis. While the thumb
// is held the layout follows trackPos, so hit tests and painting agree on where the dragged thumb
// is.
ScrollLayout LayoutOf(HWND hwnd, const ScrollBarState& s) {
    RECT r;
    GetClientRect(hwnd, &r);
    bool vertical = Vertical(hwnd);
    int shown = s.pressed == ScrollPart::Thumb ? s.trackPos : s.values.pos;
    return LayOut(s.values, vertical ? r.bottom : r.right, vertical ? r.right : r.bottom, shown);
}

int Along(HWND hwnd, LPARAM lParam) {
    POINT p = PointFromLParam(lParam);
    return Vertical(hwnd) ? p.y : p.x;
}

// SendMessageW returns after the parent has handled the message, and the parent may destroy the
// bar in between. Callers therefore test IsWindow before they touch the bar again. The position is
// cut to 16 bits, so 70000 arrives as 4464; during a drag the parent can read the full value as
// nTrackPos through SBM_GETSCROLLINFO.
void Tell(HWND hwnd, UINT code, int pos = 0) {
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(code), WORD(pos)),
                     reinterpret_cast<LPARAM>(hwnd));
}

// The platform gives the left and right codes the same values as the up and down ones, so one
// table serves both orientations.
UINT CodeOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineBack:
        return SB_LINELEFT;
    case ScrollPart::LineForward:
        return SB_LINERIGHT;
    case ScrollPart::PageBack:
        return SB_PAGELEFT;
    case ScrollPart::PageForward:
        return SB_PAGERIGHT;
    default:
        return SB_ENDSCROLL;
    }
}

// A part's rectangle across the bar's breadth from `from` to `to` along it.
RECT PartRect(HWND hwnd, int from, int to) {
    RECT r;
    GetClientRect(hwnd, &r);
    return Vertical(hwnd) ? RECT{0, from, r.right, to} : RECT{from, 0, to, r.bottom};
}

void PaintArrows(HWND hwnd, HDC dc, const ScrollBarState& s, const ScrollLayout& l, bool enabled) {
    bool vertical = Vertical(hwnd);
    RECT back = PartRect(hwnd, 0, l.arrow), forward = PartRect(hwnd, l.TroughEnd(), l.length);
    UINT off = enabled ? 0 : DFCS_INACTIVE;
    // An arrow looks pushed just while the pointer is over it; sliding off with the button down
    // raises it again.
    auto pushed = [&](ScrollPart p) { return s.pressed == p && s.over ? UINT(DFCS_PUSHED | DFCS_FLAT) : 0u; };
    DrawFrameControl(dc, &back, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | off | pushed(ScrollPart::LineBack));
    DrawFrameControl(dc, &forward, DFC_SCROLL,
                     (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | off | pushed(ScrollPart::LineForward));
}

// A brush of the classic dither: face and highlight pixels alternating like a chequerboard.
HBRUSH CreateDitherBrush() {
    constexpr int kSide = 8;
    auto pixel = [](COLORREF c) {
        return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
    };
    const uint32_t face = pixel(GetSysColor(COLOR_3DFACE)), light = pixel(GetSysColor(COLOR_3DHILIGHT));
    uint32_t bits[kSide * kSide];
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            bits[y * kSide + x] = (x + y) % 2 ? face : light;
    HBITMAP tile = CreateBitmap(kSide, kSide, 1, 32, bits);
    HBRUSH brush = CreatePatternBrush(tile);
    DeleteObject(tile);
    return brush;
}

void PaintTrough(HWND hwnd, HDC dc, const ScrollBarState& s, const ScrollLayout& l) {
    HBRUSH brush = AskColors(hwnd, WM_CTLCOLORSCROLLBAR, dc);
    // A parent's own brush is used as it is; the system's scroll bar brush stands for the dither.
    HBRUSH dither = brush == GetSysColorBrush(COLOR_SCROLLBAR) ? CreateDitherBrush() : nullptr;
    if (dither)
        brush = dither;
    int thumbEnd = l.thumb ? l.thumbStart + l.thumb : l.TroughEnd();
    int thumbStart = l.thumb ? l.thumbStart : l.TroughEnd();
    RECT back = PartRect(hwnd, l.TroughStart(), thumbStart),
         forward = PartRect(hwnd, thumbEnd, l.TroughEnd());
    HBRUSH dark = GetSysColorBrush(COLOR_3DDKSHADOW);
    bool backDown = s.pressed == ScrollPart::PageBack && s.over;
    bool forwardDown = s.pressed == ScrollPart::PageForward && s.over;
    FillRect(dc, &back, backDown ? dark : brush);
    FillRect(dc, &forward, forwardDown ? dark : brush);
    if (dither)
        DeleteObject(dither);
    if (l.thumb) {
        RECT thumb = PartRect(hwnd, l.thumbStart, l.thumbStart + l.thumb);
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        if (s.focused && s.blinkShown && s.pressed != ScrollPart::Thumb)
            InvertRect(dc, &thumb);
    }
}

LRESULT OnPaint(HWND hwnd, const ScrollBarState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    {
        // The inner block ends the life of `saved` before EndPaint gives the DC back.
        SavedDC saved(dc);
        ScrollLayout l = LayoutOf(hwnd, s);
        bool enabled = IsWindowEnabled(hwnd) != 0;
        PaintArrows(hwnd, dc, s, l, enabled);
        // A disabled bar keeps its arrows in place but loses its thumb, so the trough is painted
        // as one piece.
        ScrollLayout shown = l;
        if (!enabled)
            shown.thumb = 0;
        PaintTrough(hwnd, dc, s, shown);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// UpdateWindow paints at once instead of waiting for the queue, so the new look is on screen
// before a following Tell runs the parent's handler.
void Redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

LRESULT OnButtonDown(HWND hwnd, ScrollBarState& s, LPARAM lParam) {
    ScrollLayout l = LayoutOf(hwnd, s);
    int at = Along(hwnd, lParam);
    ScrollPart part = l.HitTest(at);
    if (part == ScrollPart::None)
        return 0;
    // With the capture, moves and the release still arrive when the pointer leaves the bar.
    SetCapture(hwnd);
    s.pressed = part;
    s.over = true;
    if (part == ScrollPart::Thumb) {
        s.trackPos = s.values.pos;
        // Keeping the distance from the thumb's start stops the thumb from jumping to the pointer:
        // a press at 57 on a thumb starting at 50 stores 7, and a move to 67 then asks for a start
        // of 60.
        s.grabOffset = at - l.thumbStart;
        Redraw(hwnd);
        return 0;
    }
    Redraw(hwnd);
    Tell(hwnd, CodeOf(part));
    // The parent may have destroyed the bar while handling the message. If it ended the press
    // instead, the timer still starts, and OnTimer stops it on finding no part pressed.
    if (IsWindow(hwnd))
        SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, ScrollBarState& s, LPARAM lParam) {
    if (s.pressed == ScrollPart::None)
        return 0;
    ScrollLayout l = LayoutOf(hwnd, s);
    int at = Along(hwnd, lParam);
    if (s.pressed != ScrollPart::Thumb) {
        // For arrows and trough a move just updates `over`; the timer does the sending. The redraw
        // is skipped while the pointer stays on the same side of the part's edge.
        bool over = l.HitTest(at) == s.pressed;
        if (over != s.over) {
            s.over = over;
            Redraw(hwnd);
        }
        return 0;
    }
    int pos = PosFromThumbStart(s.values, l, at - s.grabOffset);
    // Several pixels can stand for the same position, so the parent hears about a change of
    // position, not about each mouse move.
    if (pos == s.trackPos)
        return 0;
    // Stored before the two calls below, because LayoutOf draws from it and the parent may ask for
    // nTrackPos while handling SB_THUMBTRACK.
    s.trackPos = pos;
    Redraw(hwnd);
    Tell(hwnd, SB_THUMBTRACK, pos);
    return 0;
}

void EndTracking(HWND hwnd, ScrollBarState& s) {
    ScrollPart was = s.pressed;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: with `pressed` still
    // set, that message would enter EndTracking a second time and notify the parent twice. It also
    // makes the redraw show the thumb at the position the parent has set.
    s.pressed = ScrollPart::None;
    KillTimer(hwnd, kRepeatTimer);
    // When the capture has already gone to another window, it must not be taken from that window.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    Redraw(hwnd);
    if (was == ScrollPart::Thumb)
        Tell(hwnd, SB_THUMBPOSITION, s.trackPos);
    // The parent may have destroyed the bar in answer to SB_THUMBPOSITION.
    if (IsWindow(hwnd))
        Tell(hwnd, SB_ENDSCROLL);
}

LRESULT OnTimer(HWND hwnd, ScrollBarState& s) {
    if (s.pressed == ScrollPart::None || s.pressed == ScrollPart::Thumb) {
        KillTimer(hwnd, kRepeatTimer);
        return 0;
    }
    // Setting a timer with the same id replaces the running one, which changes the first long wait
    // into the short repeat.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
    // WM_TIMER carries no pointer position, so it is asked for and turned into client coordinates.
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    // The trough part under the pointer changes as the parent moves the thumb.
    s.over = LayoutOf(hwnd, s).HitTest(Vertical(hwnd) ? p.y : p.x) == s.pressed;
    // With the pointer off the part nothing is sent, but the timer runs on, so scrolling resumes
    // when the pointer returns. This also stops paging once the thumb has reached the pointer.
    if (s.over)
        Tell(hwnd, CodeOf(s.pressed));
    return 0;
}

// Focus starts the thumb blinking, shown at once; losing it stops the blink with the thumb plain.
LRESULT OnFocus(HWND hwnd, ScrollBarState& s, bool focused) {
    s.focused = focused;
    s.blinkShown = focused;
    if (focused)
        SetTimer(hwnd, kBlinkTimer, kBlinkMs, nullptr);
    else
        KillTimer(hwnd, kBlinkTimer);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnBlink(HWND hwnd, ScrollBarState& s) {
    if (!s.focused) {
        KillTimer(hwnd, kBlinkTimer);
        return 0;
    }
    s.blinkShown = !s.blinkShown;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Both arrow pairs work whatever the orientation. Each key-down, auto-repeat included, sends a
// step, and the key-up sends SB_ENDSCROLL. Other keys send nothing in either direction.
LRESULT OnKey(HWND hwnd, WPARAM vk, bool down) {
    UINT code;
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        code = SB_LINELEFT;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        code = SB_LINERIGHT;
        break;
    case VK_PRIOR:
        code = SB_PAGELEFT;
        break;
    case VK_NEXT:
        code = SB_PAGERIGHT;
        break;
    case VK_HOME:
        code = SB_LEFT;
        break;
    case VK_END:
        code = SB_RIGHT;
        break;
    default:
        return 0;
    }
    Tell(hwnd, down ? code : SB_ENDSCROLL);
    return 0;
}

// Returns the position left after Apply has clamped it. The repaint is only queued here, and a
// drag in progress keeps its own trackPos.
LRESULT SetValues(HWND hwnd, ScrollBarState& s, const SCROLLINFO& info, bool redraw) {
    s.values.Apply(info);
    if (redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
    return s.values.pos;
}

LRESULT OnSetPos(HWND hwnd, ScrollBarState& s, int pos, bool redraw) {
    int old = s.values.pos;
    SetValues(hwnd, s, SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0}, redraw);
    return old;
}

LRESULT OnSetRange(HWND hwnd, ScrollBarState& s, int min, int max, bool redraw) {
    // Read before the new range is applied, since a narrower range can move the position.
    int old = s.values.pos;
    SetValues(hwnd, s, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0}, redraw);
    return old;
}

LRESULT OnGetRange(const ScrollBarState& s, WPARAM minOut, LPARAM maxOut) {
    if (auto* p = reinterpret_cast<LPINT>(minOut))
        *p = s.values.min;
    if (auto* p = reinterpret_cast<LPINT>(maxOut))
        *p = s.values.max;
    return 0;
}

LRESULT OnGetInfo(const ScrollBarState& s, LPARAM lParam) {
    auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
    if (!info)
        return FALSE;
    // During a drag nTrackPos follows the thumb while nPos remains what the parent last set.
    s.values.Fill(info, s.pressed == ScrollPart::Thumb ? s.trackPos : s.values.pos);
    return TRUE;
}

LRESULT ScrollMessage(HWND hwnd, ScrollBarState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case SBM_SETPOS:
        return OnSetPos(hwnd, s, int(wParam), lParam != 0);
    case SBM_GETPOS:
        return s.values.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return OnSetRange(hwnd, s, int(wParam), int(lParam), msg == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
        return OnGetRange(s, wParam, lParam);
    case SBM_SETSCROLLINFO:
        // A null structure changes nothing and gives the current position back.
        return lParam ? SetValues(hwnd, s, *reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0)
                      : s.values.pos;
    case SBM_GETSCROLLINFO:
        return OnGetInfo(s, lParam);
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT Dispatch(HWND hwnd, ScrollBarState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        return OnPaint(hwnd, s);
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnButtonDown(hwnd, s, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(hwnd, s, lParam);
    case WM_LBUTTONUP:
        if (s.pressed != ScrollPart::None)
            EndTracking(hwnd, s);
        return 0;
    case WM_CAPTURECHANGED:
        if (s.pressed != ScrollPart::None && reinterpret_cast<HWND>(lParam) != hwnd)
            EndTracking(hwnd, s);
        return 0;
    case WM_TIMER:
        if (wParam == kBlinkTimer)
            return OnBlink(hwnd, s);
        return wParam == kRepeatTimer ? OnTimer(hwnd, s) : 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return OnFocus(hwnd, s, msg == WM_SETFOCUS);
    case WM_KEYDOWN:
    case WM_KEYUP:
        return OnKey(hwnd, wParam, msg == WM_KEYDOWN);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    return ScrollMessage(hwnd, s, msg, wParam, lParam);
}

} // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (StyleOf(hwnd) & SBS_SIZEGRIP)
        return SizeGripProc(hwnd, msg, wParam, lParam);
    return states().Route(hwnd, msg, wParam, lParam, Dispatch);
}

} // namespace user::controls
