// Drawing the plain annotations: a mark is a highlighter (its colour ANDed with the page, so the
// page's dark text stays readable), a line and a stroke are pens of width m_nAttr1 in m_crColor, a
// sticker is a sheet with a frame and its text. Every drawing restores the device context.
#include "hostlib/annot/dchandle.h"
#include "hostlib/annot/uao.h"
#include "platform/gdi/gdi.h"

#include <algorithm>

namespace {

// Selects a solid pen of the object's colour and width until it goes out of scope.
class ScopedPen {
public:
    ScopedPen(HDC hDC, COLORREF color, int width)
        : m_hDC(hDC), m_nSaved(SaveDC(hDC)), m_hPen(CreatePen(PS_SOLID, std::max(1, width), color)) {
        if (m_hPen)
            SelectObject(hDC, m_hPen);
    }
    ~ScopedPen() {
        RestoreDC(m_hDC, m_nSaved);
        if (m_hPen)
            DeleteObject(m_hPen);
    }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
    HPEN m_hPen;
};

} // namespace

void CUAOMark::Draw(CDC* pDC, PViz*) {
    if (!pDC || m_rcPos.IsRectEmpty())
        return;
    HDC hDC = annot::DeviceHandle(pDC);
    int nSaved = SaveDC(hDC);
    HBRUSH hBrush = CreateSolidBrush(m_crColor);
    SelectObject(hDC, GetStockObject(NULL_PEN));
    SelectObject(hDC, hBrush);
    SetROP2(hDC, R2_MASKPEN);
    // The null pen leaves the right and bottom edges out, so the rectangle grows by one to cover them.
    Rectangle(hDC, m_rcPos.left, m_rcPos.top, m_rcPos.right + 1, m_rcPos.bottom + 1);
    RestoreDC(hDC, nSaved);
    DeleteObject(hBrush);
}

void CUAOLine::Draw(CDC* pDC, PViz*) {
    if (!pDC)
        return;
    HDC hDC = annot::DeviceHandle(pDC);
    ScopedPen pen(hDC, m_crColor, m_nAttr1);
    MoveToEx(hDC, m_rcPos.left, m_rcPos.top, nullptr);
    LineTo(hDC, m_rcPos.right, m_rcPos.bottom);
}

void CUAOStroke::Draw(CDC* pDC, PViz*) {
    if (!pDC || m_arrPoints.GetSize() < 2)
        return;
    HDC hDC = annot::DeviceHandle(pDC);
    ScopedPen pen(hDC, m_crColor, m_nAttr1);
    Polyline(hDC, m_arrPoints.GetData(), static_cast<int>(m_arrPoints.GetSize()));
}

void CUAOSticker::Draw(CDC* pDC, PViz*) {
    if (!pDC || m_rcPos.IsRectEmpty())
        return;
    HDC hDC = annot::DeviceHandle(pDC);
    ScopedPen pen(hDC, RGB(128, 128, 128), 1);
    HBRUSH hBrush = CreateSolidBrush(m_crColor);
    HFONT hFont = CreateFontIndirectW(&m_lf);
    SelectObject(hDC, hBrush);
    if (hFont)
        SelectObject(hDC, hFont);
    Rectangle(hDC, m_rcPos.left, m_rcPos.top, m_rcPos.right, m_rcPos.bottom);
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, m_crText);
    RECT rc = {m_rcPos.left + 4, m_rcPos.top + 4, m_rcPos.right - 4, m_rcPos.bottom - 4};
    DrawTextW(hDC, m_strText, m_strText.GetLength(), &rc, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(hDC, GetStockObject(WHITE_BRUSH));
    SelectObject(hDC, GetStockObject(SYSTEM_FONT));
    DeleteObject(hBrush);
    if (hFont)
        DeleteObject(hFont);
}
