/*
 * Implements the child window that shows the sheet, its shadow, the picture, the stamps and the
 * insertion marker. Each window's own state hangs from its user data, while pictures and stamps
 * are kept elsewhere by window handle and are released when the window goes. A click on the sheet
 * moves the insertion point, places a waiting stamp and invalidates the view; OnPaint then redraws
 * everything from the back to the front. The layout is computed afresh from the client size at
 * each use, so painting and hit testing agree.
 */
#include "app/page_view.h"

#include "app/page_image.h"
#include "app/page_layout.h"
#include "app/stamp_layer.h"
#include "platform/windows.h"

namespace host {

const wchar_t kPageViewClass[] = L"DODHostPage";

namespace {

constexpr COLORREF kShadowColour = RGB(64, 64, 64);
constexpr COLORREF kMarkerColour = RGB(0, 0, 128);
constexpr int kMarkerArm = 6;

// The window keeps its state in the window's user data; the record lives from WM_NCCREATE to
// WM_NCDESTROY.
struct PageState {
    bool hasInsertion = false;
    POINT insertion{0, 0};
};

// Null before WM_NCCREATE has stored the record and after WM_NCDESTROY has cleared it, so callers
// check the result.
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
    // A system brush belongs to Windows and must not be deleted, unlike the one FillColour
    // creates.
    HBRUSH workspace = GetSysColorBrush(COLOR_APPWORKSPACE);
    const RECT& s = layout.shadow;
    const RECT& p = layout.page;
    // Four bands surround the sheet and shadow together; the last two fill the corners left by a
    // shadow shifted right and down. With the page at 20, 20, 150, 170 and the shadow at 24, 24,
    // 154, 174, those corners are 150, 20, 154, 24 and 20, 170, 24, 174.
    RECT bands[] = {
        {client.left, client.top, client.right, p.top},
        {client.left, s.bottom, client.right, client.bottom},
        {client.left, p.top, p.left, s.bottom},
        {s.right, p.top, client.right, s.bottom},
        {p.right, p.top, s.right, s.top},
        {p.left, p.bottom, s.left, s.bottom},
    };
    for (const RECT& band : bands) {
        // A sheet that reaches the client edge leaves bands empty or inverted, and these are
        // skipped.
        if (band.right > band.left && band.bottom > band.top)
            FillRect(dc, &band, workspace);
    }
}

void PaintMarker(HDC dc, POINT at) {
    HPEN pen = CreatePen(PS_SOLID, 1, kMarkerColour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, at.x - kMarkerArm, at.y, nullptr);
    // LineTo leaves out its end point, hence the extra 1: for x = 100 the arm covers 94 to 106,
    // equally long on both sides.
    LineTo(dc, at.x + kMarkerArm + 1, at.y);
    MoveToEx(dc, at.x, at.y - kMarkerArm, nullptr);
    LineTo(dc, at.x, at.y + kMarkerArm + 1);
    // The pen has to leave the DC before it can be deleted.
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
    // The shadow goes first because the page overlaps it. Picture, stamps and marker follow in
    // that order, each over the one before.
    FillColour(dc, layout.shadow, kShadowColour);
    FillColour(dc, layout.page, RGB(255, 255, 255));
    PaintPageImage(hwnd, dc, layout.page);
    PaintPlacedStamps(hwnd, dc);
    if (PageState* state = StateOf(hwnd); state && state->hasInsertion)
        PaintMarker(dc, state->insertion);
    EndPaint(hwnd, &ps);
}

// The right and bottom edges are outside, matching the pixels FillRect paints.
bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void OnLeftButtonDown(HWND hwnd, LPARAM lParam) {
    // These macros keep the sign of the coordinates, which LOWORD and HIWORD would lose.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    PageState* state = StateOf(hwnd);
    if (!state || !Inside(LayoutOf(hwnd).page, at))
        return;
    state->hasInsertion = true;
    state->insertion = at;
    // The result is ignored because the insertion point moves whether or not a stamp was waiting.
    PlacePendingStamp(hwnd, at);
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT CALLBACK PageViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PageState));
        // Goes on to DefWindowProcW, whose result lets the creation continue; returning 0 here
        // would cancel the window.
        break;
    case WM_NCDESTROY:
        ForgetPlacedStamps(hwnd);
        ForgetPageImage(hwnd);
        delete StateOf(hwnd);
        // Cleared after the delete so that a later StateOf call yields null rather than a dangling
        // pointer.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_SIZE:
        // The layout depends on the client size, so the whole view is repainted, not just the
        // newly exposed strip.
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(hwnd, lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

bool RegisterPageView(HINSTANCE instance) {
    // The background brush stays null, since WM_ERASEBKGND is answered without erasing.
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
    // Takes the parent's client size at this moment; nothing here follows later changes of it. For
    // a child window the menu argument carries the control id.
    return CreateWindowExW(0, kPageViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                           parent, reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
}

// Leaves `*point` untouched when it returns false.
bool PageInsertionPoint(HWND pageView, POINT* point) {
    PageState* state = StateOf(pageView);
    if (!state || !state->hasInsertion)
        return false;
    *point = state->insertion;
    return true;
}

} // namespace host
