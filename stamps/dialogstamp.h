// CDialogStamp: the stamps properties dialog (template 1004). It reads the stamp file into a sorted
// list with an icon per kind and previews the selected stamp; its commands add, modify and delete
// stamps; its window's destruction writes the whole list back, after OK and Cancel alike, Cancel
// first reading the file back when anything changed.
#pragma once

#include "annotation/uao.h"
#include "resources/resource_ids.h"
#include "stamps/stampfile.h"

#include <vector>

class CDialogStamp : public CDialog {
public:
    explicit CDialogStamp(CWnd* pParent = nullptr);
    ~CDialogStamp() override;

    // Reads the stamp file into the list, adding to what it holds. FALSE when the file is missing or
    // damaged; the stamps read before the damage stay in the list with their objects.
    BOOL Load();
    // The selected item's index, or -1.
    int GetSelected();
    // Releases every item's object (the items stay) and detaches the icons from the list.
    void DeleteAllItemData();
    // Saves the list and releases the objects before the window goes.
    BOOL DestroyWindow() override;
    // Loading: the whole stamp file into the list. Storing: the items that hold an object, under a
    // header whose count is the number of those.
    void Serialize(CArchive& ar) override;

    CUAO* m_pCurUAO = nullptr;
    CUAOTextStamp m_textPreview;
    CUAOBmpStampWithMask m_bmpPreview;
    CString m_strStampFile;
    CImageList m_imageList;
    BOOL m_bModified = FALSE;
    CButton m_btnDelete;
    CButton m_btnModify;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnItemchangedListStamp(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNewbitmap();
    afx_msg void OnNewtext();
    afx_msg void OnModify();
    afx_msg void OnDblclkListStamp(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDelete();
    afx_msg void OnLcHelp();
    afx_msg void OnEndlabeleditListStamp(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    void FillImageList();
    void InsertStamps(std::vector<stamps::StoredStamp>& records);
    CUAO* ItemObject(int nItem) const;
    CString ItemName(int nItem) const;
    DWORD ItemType(int nItem) const;
    void ShowInPreview(CUAO* pUAO);
    void EnableItemButtons(BOOL bDelete, BOOL bModify);
    BOOL IsNameTaken(const CString& strName) const;
    BOOL InsertNewStamp(const CString& strName, DWORD dwType, CUAO* pStamp);
    void ModifyTextStamp(int nItem, CUAOTextStamp* pStamp, const CString& strName);
    void RestoreFromFile();
    void SaveOnce();
    void SaveStamps();
    BOOL KeepDamagedFile();

    // The stamp file existed but could not be read whole: it is kept beside itself before the first
    // save replaces it.
    BOOL m_bKeepDamaged = FALSE;
    // Something that is no file lies where the stamp file should be; nothing is saved over it.
    BOOL m_bUnusable = FALSE;
    BOOL m_bSaved = FALSE;
    // OK or Cancel ended the dialog.
    BOOL m_bEnded = FALSE;
};
