/*
 * Handles the text, search and font of the text annotations and the in-place editor of the
 * horizontal kind. CreateTextEdit opens an editor on m_strText; ToEdit reads the window's text
 * back into m_strText before RemoveEdit destroys the control. Font and position changes are passed
 * on to an open editor. Vertical text keeps its string beside the lines split from it, and SetText
 * renews both together.
 */
#include "hostlib/annot/uao_text.h"

#include "hostlib/annot/myedit.h"
#include "hostlib/annot/trackers.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CUAOText, CUAO)
IMPLEMENT_DYNAMIC(CUAOVText, CUAO)

namespace {

BOOL ContainsText(const CString& text, const wchar_t* lpszText, int nFlags) {
    if (!lpszText || !*lpszText)
        return FALSE;
    if (!(nFlags & 1))
        return text.Find(lpszText) >= 0;
    // MakeLower changes a string in place, so both sides are copied first; with bit 0 set, "Page"
    // is found in "PAGE 2".
    CString haystack = text, needle(lpszText);
    return haystack.MakeLower().Find(needle.MakeLower()) >= 0;
}

} // namespace

CUAOText& CUAOText::operator=(const CUAOText& src) {
    CUAO::operator=(src);
    m_strText = src.m_strText;
    return *this;
}

CUAOText::~CUAOText() {
    RemoveEdit();
}

void CUAOText::SetPos(LPRECT lpRect) {
    m_rcPos = *lpRect;
    if (m_pEdit && m_pEdit->m_hWnd)
        m_pEdit->MoveWindow(lpRect, TRUE);
}

CUAORectTracker* CUAOText::MakeTracker(CWnd* pWnd) {
    auto* pTracker = new CTextTracker;
    pTracker->m_pWnd = pWnd;
    pTracker->m_pUAO = this;
    pTracker->m_rect = m_rcPos;
    return pTracker;
}

void CUAOText::RemoveTracker(CWnd*) {
    ToEdit(nullptr);
}

void CUAOText::ToEdit(CDC*) {
    if (!m_pEdit)
        return;
    if (m_pEdit->m_hWnd)
        m_pEdit->GetWindowText(m_strText);
    RemoveEdit();
}

// The window comes from the DC, so a null DC, or one without a window, opens nothing. If Open
// fails, RemoveEdit resets m_pEdit, so HasTextEdit reports no editor and a later call can try
// again.
void CUAOText::CreateTextEdit(CDC* pDC) {
    CWnd* pWnd = pDC ? pDC->GetWindow() : nullptr;
    if (m_pEdit || !pWnd)
        return;
    m_pEdit = new CMyEdit;
    m_pEdit->SetFont(&m_lf);
    if (!m_pEdit->Open(pWnd, m_rcPos, m_strText))
        RemoveEdit();
}

BOOL CUAOText::Find(const wchar_t* lpszText, int nFlags) {
    return ContainsText(m_strText, lpszText, nFlags);
}

void CUAOText::SetText(wchar_t* lpszText, int n) {
    // A counted buffer need not be terminated: nothing past its n characters is read.
    const wchar_t* end = lpszText && n > 0 ? std::find(lpszText, lpszText + n, L'\0') : lpszText;
    // With n = 5 and the characters a, b, NUL, c, d, end stops at the NUL and two characters are
    // kept. A null pointer, or an n of zero or less, gives length zero and so an empty text.
    m_strText = CString(lpszText, static_cast<int>(end - lpszText));
}

void CUAOText::SetFont(LOGFONTW* pLogFont) {
    m_lf = *pLogFont;
    RefreshEditor();
}

void CUAOText::SetFont(WLOGFONT* pLogFont) {
    LOGFONTW lf{};
    lf.lfHeight = pLogFont->lfHeight;
    lf.lfWidth = pLogFont->lfWidth;
    lf.lfEscapement = pLogFont->lfEscapement;
    lf.lfOrientation = pLogFont->lfOrientation;
    lf.lfWeight = pLogFont->lfWeight;
    lf.lfItalic = pLogFont->lfItalic;
    lf.lfUnderline = pLogFont->lfUnderline;
    lf.lfStrikeOut = pLogFont->lfStrikeOut;
    lf.lfCharSet = pLogFont->lfCharSet;
    lf.lfOutPrecision = pLogFont->lfOutPrecision;
    lf.lfClipPrecision = pLogFont->lfClipPrecision;
    lf.lfQuality = pLogFont->lfQuality;
    lf.lfPitchAndFamily = pLogFont->lfPitchAndFamily;
    // Stopping after 31 characters leaves the last element of the zeroed array as the terminator,
    // even when the source name fills all 32.
    for (int i = 0; i < LF_FACESIZE - 1 && pLogFont->lfFaceName[i]; ++i)
        lf.lfFaceName[i] = static_cast<wchar_t>(pLogFont->lfFaceName[i]);
    m_lf = lf;
    RefreshEditor();
}

void CUAOText::RefreshEditor() {
    if (!m_pEdit)
        return;
    m_pEdit->SetFont(&m_lf);
    if (m_pEdit->m_hWnd) {
        m_pEdit->Invalidate(TRUE);
        m_pEdit->UpdateWindow();
    }
}

// Drops whatever was typed, which is why ToEdit fetches the text first. The window is destroyed
// before its object, and the null pointer makes a second call do nothing.
void CUAOText::RemoveEdit() {
    if (!m_pEdit)
        return;
    if (m_pEdit->m_hWnd)
        m_pEdit->DestroyWindow();
    delete m_pEdit;
    m_pEdit = nullptr;
}

CUAOVText& CUAOVText::operator=(const CUAOVText& src) {
    CUAO::operator=(src);
    m_strText = src.m_strText;
    m_arrLines.Copy(src.m_arrLines);
    m_nColumnGap = src.m_nColumnGap;
    return *this;
}

CUAOVText::~CUAOVText() {
    RemoveEdit();
}

CUAORectTracker* CUAOVText::MakeTracker(CWnd* pWnd) {
    auto* pTracker = new CVTextTracker;
    pTracker->m_pWnd = pWnd;
    pTracker->m_pUAO = this;
    pTracker->m_rect = m_rcPos;
    return pTracker;
}

BOOL CUAOVText::Find(const wchar_t* lpszText, int nFlags) {
    return ContainsText(m_strText, lpszText, nFlags);
}

void CUAOVText::SetText(const CString& str) {
    m_strText = str;
    m_arrLines.RemoveAll();
    int start = 0;
    // The loop adds what precedes each newline and the last Add takes the rest: "a\nb\n" gives
    // "a", "b" and an empty line, and an empty string still gives one line.
    for (int end; (end = str.Find(L'\n', start)) >= 0; start = end + 1)
        m_arrLines.Add(str.Mid(start, end - start));
    m_arrLines.Add(str.Mid(start));
}

void CUAOVText::RemoveEdit() {
    if (!m_pEdit)
        return;
    if (m_pEdit->m_hWnd)
        m_pEdit->DestroyWindow();
    delete m_pEdit;
    m_pEdit = nullptr;
}
