// The zoom buttons: bitmap buttons whose cursor changes while the left button goes down.
#include "thumb/zoombutton.h"

// Picks the cursor from the mouse message that came with WM_SETCURSOR, and leaves the choice to
// the base class when no cursor is loaded.
IMPLEMENT_DYNAMIC(CZoomButton, CBitmapButton)

// clang-format off
BEGIN_MESSAGE_MAP(CZoomButton, CBitmapButton)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()
// clang-format on

HCURSOR ChooseThumbCursor(HCURSOR cursor, HCURSOR cursorDown, UINT message) {
    if (message == WM_LBUTTONDOWN && cursorDown)
        return cursorDown;
    return cursor;
}

void CZoomButton::SetCursors(LPCTSTR lpszCursor, LPCTSTR lpszCursorDown) {
    HINSTANCE module = AfxGetResourceHandle();
    // A null name clears the earlier cursor; LoadCursor returns shared cursors, so nothing is
    // destroyed here.
    m_hCursor = lpszCursor ? ::LoadCursorW(module, lpszCursor) : nullptr;
    m_hCursorDown = lpszCursorDown ? ::LoadCursorW(module, lpszCursorDown) : nullptr;
}

BOOL CZoomButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (HCURSOR cursor = ChooseThumbCursor(m_hCursor, m_hCursorDown, message)) {
        ::SetCursor(cursor);
        // TRUE ends cursor processing, so the cursor just set stays.
        return TRUE;
    }
    return CBitmapButton::OnSetCursor(pWnd, nHitTest, message);
}
