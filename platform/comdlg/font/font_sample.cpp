// The font dialog's sample: the sample text in the font and colour being chosen, centred on the
// face colour inside a sunken frame, clipped to the pane.
#include "platform/comdlg/font/font_dialog.h"

namespace comdlg::font {
namespace {

void PaintSample(HWND hwnd, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // BF_ADJUST shrinks r to the inside of the frame, so the clip and the centring below leave the
    // edge alone.
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // The pointer is null until the dialog's OnInit has finished; a paint before that shows just
    // the empty frame.
    auto* s = reinterpret_cast<const FontDialogState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!s)
        return;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    HFONT font = CreateFontIndirectW(&s->lf);
    SelectObject(dc, font);
    SetTextColor(dc, s->effects ? s->color : GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, kSampleText, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Restoring the DC also deselects the font, which must happen before DeleteObject.
    RestoreDC(dc, saved);
    DeleteObject(font);
}

LRESULT CALLBACK SampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintSample(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // PaintSample fills the whole client area itself, so erasing first would only cause flicker.
    if (msg == WM_ERASEBKGND)
        return TRUE;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

bool RegisterSampleClass() {
    WNDCLASSW probe;
    if (GetClassInfoW(nullptr, kSampleClass, &probe))
        return true;
    WNDCLASSW wc{};
    // A global class can be found by windows created for another module instance.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = SampleProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kSampleClass;
    return RegisterClassW(&wc) != 0;
}

} // namespace comdlg::font
