// The in-place editor of text annotations: an edit control that keeps its own font and knows
// whether it holds any text.
#pragma once

#include "platform/afx/controls/ctrl_basic.h"
#include "platform/afx/gdi/gdiobj.h"

class CMyEdit : public CEdit {
public:
    CMyEdit() = default;
    ~CMyEdit() override = default;

    BOOL IsEmpty() { return m_bEmpty; }
    // The editor shows its text in this font from now on.
    void SetFont(LOGFONTW* pLogFont);
    // Opens the editor with the text, in the parent at rect.
    BOOL Open(CWnd* pParent, const RECT& rect, const CString& strText);

    BOOL m_bEmpty = TRUE;

protected:
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
};
