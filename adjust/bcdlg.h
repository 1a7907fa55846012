// CBCDlg: the "Set Brightness and Contrast" dialog. The user sets brightness and contrast (-100 to
// 100) with a scroll bar or by typing; the "Sample" button previews the adjusted image, computed for
// just its visible block. The dialog never changes the image it was given: the caller applies the
// chosen values afterwards with xDoEffect, which the preview uses too.
#pragma once

#include "hostlib/image/pviz.h"
#include "platform/afx/afx.h"
#include "resources/resource_ids.h"
#include "thumb/thumbview.h"

#include <memory>

class AFX_EXT_CLASS CBCDlg : public CDialog {
public:
    CBCDlg(PViz* pImage, CWnd* pParent);

    // Applies the current values to pImage in place; TRUE without touching it when both are 0.
    int xDoEffect(PViz* pImage);
    // pResult receives pSource with the current values applied, in one pass; pSource is unchanged.
    // With both values 0 pResult becomes an exact copy. The library's result.
    int xDoEffectInto(const PViz* pSource, PViz* pResult);
    // The preview of a block of the image (the whole image for NULL), as the sample shows it.
    std::unique_ptr<PViz> MakeSample(const RECT* pRect);

    enum { IDD = IDD_BRIGHTCONT };
    int m_anBright[4];
    int m_anContrast[4];
    PViz* m_pImage;
    CEdit m_editContrast;
    CScrollBar m_sbContrast;
    CScrollBar m_sbBright;
    CEdit m_editBright;
    int m_nBright;
    int m_nContrast;
    CThumbView m_view;
    int m_nChannel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnReset();

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnBrightEdit();
    afx_msg void OnContrastEdit();
    afx_msg void OnChangeBrightEdit();
    afx_msg void OnChangeContrastEdit();
    afx_msg void OnLcHelp();
    DECLARE_MESSAGE_MAP()

private:
    void OnTypedValue(CEdit& edit, CScrollBar& bar, int& nShown, int* anValues);
    void OnLeaveValue(CEdit& edit);
    void DropSample();
    // Entries 0 to 2 of both arrays take entry 3, as every application of the values does first.
    void SpreadMaster();
    BOOL Exchange(BOOL bSaveAndValidate);

    struct CExchangeGuard {
        explicit CExchangeGuard(BOOL& flag) : m_flag(flag), m_previous(flag) { flag = TRUE; }
        ~CExchangeGuard() { m_flag = m_previous; }
        BOOL& m_flag;
        BOOL m_previous;
    };
    BOOL m_bExchanging = FALSE;
};
