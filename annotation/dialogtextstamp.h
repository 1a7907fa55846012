// CDialogTextStamp: the modal editor of one text stamp (template 1002): its name, its text with
// date and time placeholders, and its font and colour, with a live preview. It edits a private copy;
// after IDOK the caller reads m_uao (display text formatted) and m_strName (not trimmed).
#pragma once

#include "annotation/uao.h"
#include "resources/resource_ids.h"

// Caption codes of m_nMode besides the new stamp's.
inline constexpr UINT kTextStampModeNew = static_cast<UINT>(-1);
inline constexpr UINT kTextStampModeModifyText = 1200;
inline constexpr UINT kTextStampModeModifyBmp = 1202;

class CDialogTextStamp : public CDialog {
public:
    explicit CDialogTextStamp(CWnd* pParent = nullptr);
    CDialogTextStamp(CUAOTextStamp* pStamp, CWnd* pParent);
    CDialogTextStamp(CUAOTextStamp* pStamp, CString& strName, CWnd* pParent);
    CDialogTextStamp(CUAOTextStamp* pStamp, CString& strName, UINT nMode, CWnd* pParent);

    UINT m_nMode = kTextStampModeNew;
    CUAOTextStamp m_uao;
    CEdit m_editName;
    CEdit m_editText;
    CButton m_btnOK;
    CString m_strName;
    int m_nMaxText = 50;
    int m_nMaxName = 20;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnFont();
    afx_msg void OnDate();
    afx_msg void OnTime();
    afx_msg void OnLcHelp();
    afx_msg void OnChangeEditTextstamp();
    afx_msg void OnChangeEditUaoStampname();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsStampTextTooLong();
    void InsertPlaceholder(LPCWSTR lpszPlaceholder);
    void ShowPreview();
    void UpdateOK();
    // Setting the controls' first texts sends their change notifications before both hold their
    // texts; reading the controls back then would clear the member of the one not set yet.
    bool m_bFilling = true;
};
