#include "app/page/page_view.h"

#include "app/page/page_document.h"
#include "app/page/page_layout.h"
#include "app/page/stamp_drag.h"
#include "app/page/stamp_layer.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/afx/controls/tracker.h"
#include "platform/windows.h"

#include <algorithm>

namespace host {

const wchar_t kPageViewClass[] = L"DODHostPage";

namespace {

constexpr COLORREF kShadowColour = RGB(64, 64, 64);
constexpr COLORREF kMarkerColour = RGB(0, 0, 128);
constexpr int kMarkerArm = 6;

// A press on a stamp or its tracker, followed until the button comes up. The stamp shows at the
// dragged place as the mouse moves; the page records one change when the drag ends.
struct Drag {
    bool active = false;
    size_t index = CPageDocument::kNone;
    int hit = -1;
    POINT from{0, 0};
    RECT start{0, 0, 0, 0};
    SIZE minimum{1, 1};
};

// The window keeps its state in the window's user data; the record lives from WM_NCCREATE to
// WM_NCDESTROY.
struct PageState {
    bool hasInsertion = false;
    POINT insertion{0, 0};
    CPageDocument document;
    Drag drag;
};

PageState* StateOf(HWND hwnd) {
    return reinterpret_cast<PageState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

PageLayout LayoutOf(HWND hwnd) {
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    return LayoutPage(client.right, client.bottom);
}

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The workspace is painted around the sheet, not under it, so the sheet never flickers grey.
void PaintWorkspace(HDC dc, const RECT& client, const PageLayout& layout) {
    HBRUSH workspace = GetSysColorBrush(COLOR_APPWORKSPACE);
    const RECT& s = layout.shadow;
    const RECT& p = layout.page;
    RECT bands[] = {
        {client.left, client.top, client.right, p.top},
        {client.left, s.bottom, client.right, client.bottom},
        {client.left, p.top, p.left, s.bottom},
        {s.right, p.top, client.right, s.bottom},
        {p.right, p.top, s.right, s.top},
        {p.left, p.bottom, s.left, s.bottom},
    };
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top)
            FillRect(dc, &band, workspace);
    }
}

void PaintMarker(HDC dc, POINT at) {
    HPEN pen = CreatePen(PS_SOLID, 1, kMarkerColour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, at.x - kMarkerArm, at.y, nullptr);
    LineTo(dc, at.x + kMarkerArm + 1, at.y);
    MoveToEx(dc, at.x, at.y - kMarkerArm, nullptr);
    LineTo(dc, at.x, at.y + kMarkerArm + 1);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    PageLayout layout = LayoutOf(hwnd);
    PaintWorkspace(dc, client, layout);
    FillColour(dc, layout.shadow, kShadowColour);
    PaintSheet(hwnd, dc, layout.page);
    PaintSelectedTracker(hwnd, dc);
    if (PageState* state = StateOf(hwnd); state && state->hasInsertion)
        PaintMarker(dc, state->insertion);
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
    drag.minimum = SelectedMinimumSize(hwnd);
    SetCapture(hwnd);
}

// The stamp follows the mouse directly; only the end of the drag goes through the document.
void FollowDrag(HWND hwnd, PageState& state, POINT at) {
    Drag& drag = state.drag;
    CUAO* stamp = state.document.Stamp(drag.index);
    if (!stamp)
        return;
    CRect rect(DragRect(drag.start, drag.hit, at.x - drag.from.x, at.y - drag.from.y, drag.minimum));
    stamp->SetPos(&rect);
    InvalidateRect(hwnd, nullptr, FALSE);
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
        if (keep)
            state.document.Reposition(drag.index, reached);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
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
    state->hasInsertion = true;
    state->insertion = at;
    if (!PlacePendingStamp(hwnd, at)) {
        const size_t index = state->document.StampAt(at);
        state->document.Select(index);
        BeginDrag(hwnd, *state, index, CRectTracker::hitMiddle, at);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void OnKeyDown(HWND hwnd, WPARAM key) {
    PageState* state = StateOf(hwnd);
    if (state && state->drag.active) {
        if (key == VK_ESCAPE)
            EndDrag(hwnd, *state, false);
        return;
    }
    // Keys the page does not take are the frame's: its shortcuts stand for menu commands.
    SendMessageW(GetParent(hwnd), WM_KEYDOWN, key, 0);
}

PageState* NewState(HWND hwnd) {
    auto* state = new PageState;
    state->document.SetChangedHandler([hwnd] { InvalidateRect(hwnd, nullptr, FALSE); });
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
    *point = state->insertion;
    return true;
}

RECT ImageRectOnSheet(const RECT& sheet, int width, int height) {
    const long long roomWide = sheet.right - sheet.left, roomHigh = sheet.bottom - sheet.top;
    if (width <= 0 || height <= 0 || roomWide <= 0 || roomHigh <= 0)
        return RECT{sheet.left, sheet.top, sheet.left, sheet.top};
    // The side that fills the sheet first decides the scale.
    long long wide = roomWide, high = roomWide * height / width;
    if (high > roomHigh) {
        high = roomHigh;
        wide = std::max<long long>(1, roomHigh * width / height);
    }
    high = std::max<long long>(1, high);
    const LONG left = sheet.left + LONG((roomWide - wide) / 2), top = sheet.top + LONG((roomHigh - high) / 2);
    return RECT{left, top, left + LONG(wide), top + LONG(high)};
}

// The image and the stamps belong to the sheet: whatever lies past its edge is not shown.
void PaintSheet(HWND pageView, HDC dc, const RECT& sheet) {
    FillColour(dc, sheet, RGB(255, 255, 255));
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
    CPageDocument* document = PageDocumentOf(pageView);
    if (PViz* image = document ? document->Image() : nullptr) {
        RECT area = ImageRectOnSheet(sheet, image->GetImageWidth(), image->GetImageHeight());
        VIZ_DrawImage(dc, image, POINT{0, 0}, pageView, &area, 0);
    }
    PaintPlacedStamps(pageView, dc);
    RestoreDC(dc, saved);
}

RECT PageSheetRect(HWND pageView) {
    return LayoutOf(pageView).page;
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
