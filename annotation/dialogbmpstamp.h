// CDialogBmpStamp: the modal editor of one image stamp (template 1001): its name and the image file
// chosen with the image file dialog, with a live preview. Loading refuses images above 400 dpi,
// brings 48-bit colour to 24-bit and 16-bit grey to 8-bit, and makes the position rectangle the
// image's size. It edits a private copy; after IDOK the caller reads m_uao (name not trimmed).
#pragma once

#include "annotation/uao.h"
#include "resources/resource_ids.h"

// Caption codes of m_nMode.
inline constexpr int kBmpStampModeNew = -1;
inline constexpr int kBmpStampModeModifyBmp = 1202;
inline constexpr int kBmpStampModeModifyText = 1200;

class CDialogBmpStamp : public CDialog {
public:
    explicit CDialogBmpStamp(CWnd* pParent = nullptr);
    CDialogBmpStamp(CUAOBmpStampWithMask* pStamp, CWnd* pParent);
    // The name argument is accepted and not used: the editor shows the stamp's own name.
    CDialogBmpStamp(CUAOBmpStampWithMask* pStamp, CString& strName, CWnd* pParent);
    CDialogBmpStamp(CUAOBmpStampWithMask* pStamp, CString& strName, UINT nMode, CWnd* pParent);

    int m_nMode = kBmpStampModeNew;
    // While TRUE, the next change of file keeps the current image when the new file yields none.
    BOOL m_bKeepImage = TRUE;
    CUAOBmpStampWithMask m_uao;
    CButton m_btnOK;
    CEdit m_editName;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void ChangeStampFile(const CString& strFile);

    afx_msg void OnChangeEditUaoStampname();
    afx_msg void OnButtonUaoBrowse();
    afx_msg void OnChangeEditUaoStampfile();
    afx_msg void OnLcHelp();
    afx_msg void OnAddMaskFile();
    DECLARE_MESSAGE_MAP()

private:
    // Runs the image file dialog as both browse commands do: the chosen path, empty after Cancel.
    // The dialog's file type goes back to the settings when bStoreType is set, whatever the result.
    CString ChooseImageFile(bool bStoreType, CString* pTitle);
    // Opens the file and, unless its resolution is refused, gives its image as the stamp takes it
    // (NULL when it does not decode or cannot be converted).
    enum class ImageLoad { Unreadable, Refused, Taken };
    ImageLoad LoadStampImage(const CString& strFile, HGLOBAL* phDib);
    void UpdateOK();
    void ShowPreview();
    // Members into the controls without the change handlers reloading what was just loaded.
    void FillControls();
    // Setting the controls' texts sends their change notifications before both hold their texts;
    // reading the controls back then would clear the member of the one not set yet.
    bool m_bFilling = true;
};
