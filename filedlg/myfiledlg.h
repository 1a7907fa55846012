// CMyFileDlg: the open-file dialog with a panel below its controls (template 1008) that shows the
// selected image's thumbnail and file information, with a "Preview" check box remembered in the
// settings file. Thumbnails and information files are cached per folder browsed under the
// temporary folder's "LCThm"; the caller deletes the cache with ClearAllTmpThm after the dialog.
#pragma once

#include "filedlg/fileidentity.h"
#include "hostlib/image/pviz.h"
#include "platform/afx/afx.h"
#include "platform/comdlg/file/cfiledialog.h"
#include "platform/kernel/kernel.h"

#include <map>
#include <string>

class CMyFileDlg : public CFileDialog {
    DECLARE_DYNAMIC(CMyFileDlg)
public:
    CMyFileDlg(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
               DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
               CWnd* pParentWnd = nullptr);
    ~CMyFileDlg() override;

    void ClearAllTmpThm();

protected:
    // Removes the folder and what it holds, only inside the cache root, never following a link.
    BOOL DelWholeDir(LPCWSTR lpszDir);
    CString GetFileInfo(LPWSTR lpszFile);

    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    BOOL OnFileNameOK() override;

    CStringList m_lstThmDirs{10};
    CString m_strPreviewFile;
    CString m_strSelFile;
    CString m_strTmpDir;
    CString m_strThmDir;
    CString m_strFolder;
    CStringList m_lstFolders{10};
    BOOL m_bFolderChanged = FALSE;
    RECT m_rcPreview{0, 0, 0, 0};
    CFont m_font;

private:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCheckPreview();
    afx_msg void OnLcHelp();
    DECLARE_MESSAGE_MAP()

    void WriteImageInfoFile(LPCWSTR lpszInfoFile, PViz* pImage);
    void ReadImageInfoFile(LPCWSTR lpszInfoFile, int* pnType, long* plXPelsPerMeter, long* plWidth,
                           long* plHeight);

    // The cache directory of m_strFolder: FALSE when it had to be made and could not be.
    BOOL ChooseThmDir();
    // The thumbnail of the image at P (its name F), made or reused; empty when it cannot be opened.
    CString MakeThumbnail(const CString& strPath, const CString& strName);
    void ReadPreviewRect();
    void ShowThmDirError();
    void StorePreviewSetting();
    BOOL IsPreviewChecked() const;
    BOOL DeleteEntry(const CString& strPath, DWORD dwAttributes);
    BOOL IsInsideCacheRoot(LPCWSTR lpszDir) const;

    // What a cached thumbnail was made from, so that it is reused only for the same file unchanged.
    struct CachedImage {
        std::wstring thumbnail;
        std::wstring infoFile;
        FileIdentity identity;
    };
    std::map<std::wstring, CachedImage> m_cache; // by the image's path
    CachedImage* FindCached(const CString& strPath);
    CString UnusedName(const CString& strName) const;

    BOOL m_bRootFailed = FALSE;   // the cache root could not be made: no preview in this dialog
    BOOL m_bThmDirFailed = FALSE; // the current folder has no cache directory
    BOOL m_bPreviewWanted = FALSE;
};
