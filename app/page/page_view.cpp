#include "app/page/page_view.h"

#include "app/page/fitted_picture.h"
#include "app/page/page_document.h"
#include "app/page/page_layout.h"
#include "app/page/page_paint.h"
#include "app/page/sheet_units.h"
#include "app/page/stamp_drag.h"
#include "app/page/stamp_layer.h"
#include "platform/afx/controls/tracker.h"
#include "platform/windows.h"

#include <algorithm>

namespace host {

const wchar_t kPageViewClass[] = L"DODHostPage";

namespace {

constexpr COLORREF kShadowColour = RGB(64, 64, 64);
// What a moved stamp may paint beyond its shown rectangle: the tracker's frame and a pixel of
// rounding on each side.
constexpr int kRepaintMargin = 4;
// The arrow keys move the selected stamp by a sheet unit, with Shift by ten.
constexpr int kNudge = 1;
constexpr int kShiftNudge = 10;

// A press on a stamp or its tracker, followed until the button comes up. The stamp shows at the
// dragged place as the mouse moves; the page records one change when the drag ends. The press is in
// the view's pixels; the rectangles and the smallest size are in sheet units.
struct Drag {
    bool active = false;
    size_t index = CPageDocument::kNone;
    int hit = -1;
    POINT from{0, 0};
    RECT start{0, 0, 0, 0};
    SIZE minimum{1, 1};
};

// The window keeps its state in the window's user data; the record lives from WM_NCCREATE to
// WM_NCDESTROY. The insertion point is in sheet units, so it stays on its spot as the sheet resizes.
struct PageState {
    bool hasInsertion = false;
    POINT insertion{0, 0};
    CPageDocument document;
    Drag drag;
    CFittedPicture picture;
};

PageState* StateOf(HWND hwnd) {
    return reinterpret_cast<PageState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

PageLayout LayoutOf(HWND hwnd) {
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    return LayoutPage(client.right, client.bottom);
}

SheetMapping MappingOf(HWND hwnd) {
    return SheetMapping(LayoutOf(hwnd).page);
}

// Marks what a stamp at `rect` (sheet units) covers on the screen for repainting.
void InvalidateStampArea(HWND hwnd, const RECT& rect) {
    const RECT mapped = MappingOf(hwnd).ToShown(rect);
    RECT shown{std::min(mapped.left, mapped.right), std::min(mapped.top, mapped.bottom),
               std::max(mapped.left, mapped.right), std::max(mapped.top, mapped.bottom)};
    InflateRect(&shown, kRepaintMargin, kRepaintMargin);
    InvalidateRect(hwnd, &shown, FALSE);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    PageLayout layout = LayoutOf(hwnd);
    PageState* state = StateOf(hwnd);
    PaintWorkspace(dc, client, layout);
    FillColour(dc, layout.shadow, kShadowColour);
    PaintSheetShown(hwnd, dc, layout.page, state ? &state->picture : nullptr, ps.rcPaint);
    PaintSelectedTracker(hwnd, dc);
    if (state && state->hasInsertion)
        PaintMarker(dc, SheetMapping(layout.page).ToShown(state->insertion));
    EndPaint(hwnd, &ps);
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void BeginDrag(HWND hwnd, PageState& state, size_t index, int hit, POINT at) {
    CUAO* stamp = state.document.Stamp(index);
    if (!stamp || hit < 0)
        return;
    Drag& drag = state.drag;
    drag.active = true;
    drag.index = index;
    drag.hit = hit;
    drag.from = at;
    drag.start = stamp->GetPos();
    const SIZE minimum = MappingOf(hwnd).SizeToSheet(SelectedMinimumSize(hwnd));
    drag.minimum = SIZE{std::max<LONG>(1, minimum.cx), std::max<LONG>(1, minimum.cy)};
    SetCapture(hwnd);
}

// The stamp follows the mouse directly; only the end of the drag goes through the document. Only
// where it was and where it is now are painted again.
void FollowDrag(HWND hwnd, PageState& state, POINT at) {
    Drag& drag = state.drag;
    CUAO* stamp = state.document.Stamp(drag.index);
    if (!stamp)
        return;
    const SheetMapping mapping = MappingOf(hwnd);
    const POINT from = mapping.ToSheet(drag.from), to = mapping.ToSheet(at);
    CRect rect(DragRect(drag.start, drag.hit, to.x - from.x, to.y - from.y, drag.minimum));
    const CRect before = stamp->GetPos();
    if (rect == before)
        return;
    InvalidateStampArea(hwnd, before);
    stamp->SetPos(&rect);
    InvalidateStampArea(hwnd, rect);
}

void EndDrag(HWND hwnd, PageState& state, bool keep) {
    Drag& drag = state.drag;
    if (!drag.active)
        return;
    drag.active = false;
    if (CUAO* stamp = state.document.Stamp(drag.index)) {
        const CRect reached = stamp->GetPos();
        CRect start(drag.start);
        stamp->SetPos(&start);
        InvalidateStampArea(hwnd, reached);
        InvalidateStampArea(hwnd, start);
        if (keep)
            state.document.Reposition(drag.index, reached);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

void MoveInsertion(HWND hwnd, PageState& state, POINT sheetPoint) {
    const SheetMapping mapping = MappingOf(hwnd);
    if (state.hasInsertion) {
        const RECT old = MarkerRect(mapping.ToShown(state.insertion));
        InvalidateRect(hwnd, &old, FALSE);
    }
    state.hasInsertion = true;
    state.insertion = sheetPoint;
    const RECT mark = MarkerRect(mapping.ToShown(sheetPoint));
    InvalidateRect(hwnd, &mark, FALSE);
}

// A press on the selected stamp's tracker moves or sizes it; a press on another stamp selects it
// and moves it; a press on the bare sheet clears the selection. A chosen stamp waiting to be placed
// takes the click before anything else.
void OnLeftButtonDown(HWND hwnd, LPARAM lParam) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    SetFocus(hwnd);
    PageState* state = StateOf(hwnd);
    if (!state || state->drag.active)
        return;
    const RECT page = LayoutOf(hwnd).page;
    const int trackerHit = SelectedTrackerHit(hwnd, at);
    if (!HasPendingStamp(hwnd) && trackerHit >= 0 &&
        (Inside(page, at) || trackerHit != CRectTracker::hitMiddle)) {
        BeginDrag(hwnd, *state, state->document.Selected(), trackerHit, at);
        return;
    }
    if (!Inside(page, at))
        return;
    const POINT onSheet = SheetMapping(page).ToSheet(at);
    MoveInsertion(hwnd, *state, onSheet);
    if (!PlacePendingStamp(hwnd, onSheet)) {
        const size_t index = state->document.StampAt(onSheet);
        state->document.Select(index);
        BeginDrag(hwnd, *state, index, CRectTracker::hitMiddle, at);
    }
}

int ArrowDirection(WPARAM key, int* dx, int* dy) {
    *dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    *dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    return *dx != 0 || *dy != 0;
}

// Enter places the chosen stamp at the insertion mark; the arrows move the selected stamp. Whether
// the page took the key.
bool OnPageKey(HWND hwnd, PageState& state, WPARAM key) {
    if (key == VK_RETURN)
        return state.hasInsertion && PlacePendingStamp(hwnd, state.insertion);
    int dx = 0, dy = 0;
    const size_t selected = state.document.Selected();
    CUAO* stamp = state.document.Stamp(selected);
    if (!ArrowDirection(key, &dx, &dy) || !stamp)
        return false;
    const int step = GetKeyState(VK_SHIFT) < 0 ? kShiftNudge : kNudge;
    CRect rect = stamp->GetPos();
    rect.OffsetRect(dx * step, dy * step);
    state.document.Reposition(selected, rect);
    return true;
}

void OnKeyDown(HWND hwnd, WPARAM key) {
    PageState* state = StateOf(hwnd);
    if (state && state->drag.active) {
        if (key == VK_ESCAPE)
            EndDrag(hwnd, *state, false);
        return;
    }
    if (state && OnPageKey(hwnd, *state, key))
        return;
    // Keys the page does not take are the frame's: its shortcuts stand for menu commands.
    SendMessageW(GetParent(hwnd), WM_KEYDOWN, key, 0);
}

// Every change repaints the view and is told to the window that holds it (its caption shows
// whether the page is saved).
PageState* NewState(HWND hwnd) {
    auto* state = new PageState;
    state->document.SetChangedHandler([hwnd] {
        InvalidateRect(hwnd, nullptr, FALSE);
        SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), kPageChanged),
                     reinterpret_cast<LPARAM>(hwnd));
    });
    return state;
}

LRESULT CALLBACK PageViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    PageState* state = StateOf(hwnd);
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(NewState(hwnd)));
        break;
    case WM_NCDESTROY:
        ForgetPendingStamp(hwnd);
        delete state;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (state && state->drag.active)
            FollowDrag(hwnd, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        if (state && state->drag.active) {
            FollowDrag(hwnd, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            EndDrag(hwnd, *state, true);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Capture taken away mid-drag (a popup, another window) puts the stamp back.
        if (state && state->drag.active && reinterpret_cast<HWND>(lParam) != hwnd)
            EndDrag(hwnd, *state, false);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hwnd, wParam);
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == hwnd && SetSelectedTrackerCursor(hwnd, LOWORD(lParam)))
            return TRUE;
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

bool RegisterPageView(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PageViewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_CROSS);
    wc.lpszClassName = kPageViewClass;
    return RegisterClassW(&wc) != 0;
}

HWND CreatePageView(HWND parent, int id) {
    RECT client{0, 0, 0, 0};
    GetClientRect(parent, &client);
    return CreateWindowExW(0, kPageViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                           parent, reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
}

bool PageInsertionPoint(HWND pageView, POINT* point) {
    PageState* state = StateOf(pageView);
    if (!state || !state->hasInsertion)
        return false;
    *point = MappingOf(pageView).ToShown(state->insertion);
    return true;
}

RECT PageSheetRect(HWND pageView) {
    return LayoutOf(pageView).page;
}

unsigned PagePicturesMade(HWND pageView) {
    PageState* state = StateOf(pageView);
    return state ? state->picture.Made() : 0;
}

HWND PageViewOf(HWND frame) {
    return GetDlgItem(frame, kPageViewId);
}

CPageDocument* PageDocumentOf(HWND pageView) {
    if (!IsWindow(pageView))
        return nullptr;
    wchar_t name[32] = {};
    GetClassNameW(pageView, name, 32);
    PageState* state = wcscmp(name, kPageViewClass) == 0 ? StateOf(pageView) : nullptr;
    return state ? &state->document : nullptr;
}

CUndoHistory* PageUndoHistory(HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    return document ? &document->History() : nullptr;
}

} // namespace host
