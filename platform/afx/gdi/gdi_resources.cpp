// The drawing members that reach the window layer: bitmaps and icons from a module's resources, and a
// DC's window.
#include "platform/afx/gdi/dc.h"
#include "platform/afx/window/modulestate.h"
#include "platform/afx/window/wnd.h"

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName) {
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmapW(module, lpszResourceName));
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

CWnd* CDC::GetWindow() const {
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}
