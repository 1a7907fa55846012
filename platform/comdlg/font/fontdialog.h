// CFontDialog: the framework's wrapper of ChooseFontW. The caller may set m_cf (rgbColors and the
// flags) between construction and DoModal, and reads the chosen font and colour after IDOK.
#pragma once

#include "platform/afx/afx.h"
#include "platform/comdlg/font/fontdlg.h"

class CFontDialog : public CDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // With an initial font the dialog opens on it (CF_INITTOLOGFONTSTRUCT). A printer DC is accepted.
    explicit CFontDialog(LPLOGFONTW lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    // IDOK or IDCANCEL. Without a parent the dialog is owned by the active window, so the window the
    // user was working in takes no input while it is open.
    INT_PTR DoModal() override;

    void GetCurrentFont(LPLOGFONTW lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    int GetSize() const { return m_cf.iPointSize; } // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return static_cast<int>(m_lf.lfWeight); }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

    CHOOSEFONTW m_cf{};
    LOGFONTW m_lf{};
};
