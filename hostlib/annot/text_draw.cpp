// Drawing text annotations in their font and colour. While the in-place editor is open it shows the
// text, so the object draws nothing under it.
#include "hostlib/annot/dchandle.h"
#include "hostlib/annot/uao_text.h"

namespace {

// Selects the object's font and text colour, transparently, until it goes out of scope.
class ScopedTextLook {
public:
    ScopedTextLook(HDC hDC, const LOGFONTW& lf, COLORREF colour)
        : m_hDC(hDC), m_nSaved(SaveDC(hDC)), m_hFont(CreateFontIndirectW(&lf)) {
        if (m_hFont)
            SelectObject(hDC, m_hFont);
        SetTextColor(hDC, colour);
        SetBkMode(hDC, TRANSPARENT);
    }
    ~ScopedTextLook() {
        RestoreDC(m_hDC, m_nSaved);
        if (m_hFont)
            DeleteObject(m_hFont);
    }
    ScopedTextLook(const ScopedTextLook&) = delete;
    ScopedTextLook& operator=(const ScopedTextLook&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
    HFONT m_hFont;
};

} // namespace

void CUAOText::Draw(CDC* pDC, PViz*) {
    HDC hDC = annot::DeviceHandle(pDC);
    if (!hDC || m_pEdit || m_strText.IsEmpty())
        return;
    ScopedTextLook look(hDC, m_lf, m_crColor);
    RECT rc = m_rcPos;
    DrawTextW(hDC, m_strText, m_strText.GetLength(), &rc, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

void CUAOVText::Draw(CDC* pDC, PViz*) {
    HDC hDC = annot::DeviceHandle(pDC);
    if (!hDC || m_pEdit || m_arrLines.IsEmpty())
        return;
    ScopedTextLook look(hDC, m_lf, m_crColor);
    TEXTMETRICW tm{};
    GetTextMetricsW(hDC, &tm);
    const int columnWidth = tm.tmMaxCharWidth + m_nColumnGap;
    for (INT_PTR column = 0; column < m_arrLines.GetSize(); ++column) {
        const CString& line = m_arrLines[column];
        const int x = m_rcPos.right - static_cast<int>(column + 1) * columnWidth;
        for (int i = 0; i < line.GetLength(); ++i) {
            wchar_t ch = line[i];
            SIZE size{};
            GetTextExtentPoint32W(hDC, &ch, 1, &size);
            TextOutW(hDC, x + (tm.tmMaxCharWidth - size.cx) / 2, m_rcPos.top + i * tm.tmHeight, &ch, 1);
        }
    }
}
