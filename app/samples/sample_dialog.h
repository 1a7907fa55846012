// A sample dialog with every kind of control, built on the framework's CDialog, data exchange and
// message maps, so that a person or a test can see the classic look of all of them at once.
#pragma once

#include "platform/afx/afx.h"

namespace host {

enum SampleControl {
    IDC_SAMPLE_TEXT_GROUP = 1100,
    IDC_SAMPLE_NAME_LABEL,
    IDC_SAMPLE_NAME,
    IDC_SAMPLE_COUNT_LABEL,
    IDC_SAMPLE_COUNT,
    IDC_SAMPLE_ENABLED,
    IDC_SAMPLE_SCROLL,
    IDC_SAMPLE_ICON,
    IDC_SAMPLE_BLACK_FRAME,
    IDC_SAMPLE_GRAY_FRAME,
    IDC_SAMPLE_ETCHED_FRAME,
    IDC_SAMPLE_LIST_VIEW,
    IDC_SAMPLE_LIST_BOX,
    IDC_SAMPLE_COMBO,
    IDC_SAMPLE_SWATCH,
    IDC_SAMPLE_SELECTION,
    IDC_SAMPLE_HELP = 2425, // the module's help command
};

// The help context the sample dialog asks for.
inline constexpr DWORD kSampleHelpContext = 0x20000 + 1100;

// An owner-drawn button that paints a colour swatch with a focus frame.
class CSwatchButton : public CButton {
public:
    COLORREF m_color = RGB(40, 110, 200);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
};

class CSampleDialog : public CDialog {
public:
    explicit CSampleDialog(CWnd* pParent = nullptr);

    CString m_strName = L"Approved";
    int m_nCount = 3;
    int m_bEnabled = TRUE;
    int m_nChoice = 1;
    CString m_strSelection;

    static const user::DialogTemplate& Template();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHelp();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    CSwatchButton m_swatch;
    CListCtrl m_list;
    CScrollBar m_scroll;
    CImageList m_images;
};

} // namespace host
