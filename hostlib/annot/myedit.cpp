/*
 * Keeps an edit control's font and emptiness flag in step with its window. A font set before Open
 * is held and applied once the window exists; a later one applies at once.
 */
#include "hostlib/annot/myedit.h"

BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

void CMyEdit::SetFont(LOGFONTW* pLogFont) {
    CFont font;
    if (!pLogFont || !font.CreateFontIndirect(pLogFont))
        return;
    m_font.DeleteObject();
    m_font.Attach(font.Detach());
    if (m_hWnd)
        CWnd::SetFont(&m_font, TRUE);
}

BOOL CMyEdit::Open(CWnd* pParent, const RECT& rect, const CString& strText) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!pParent || !Create(style, rect, pParent, 0))
        return FALSE;
    if (m_font.GetSafeHandle())
        CWnd::SetFont(&m_font, FALSE);
    SetWindowText(strText);
    // Set by hand because a multiline edit sends no EN_CHANGE for SetWindowText.
    m_bEmpty = strText.IsEmpty();
    return TRUE;
}

void CMyEdit::OnChange() {
    m_bEmpty = GetWindowTextLength() == 0;
}
