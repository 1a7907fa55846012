// CFileDialog: the framework's open-file dialog. The object's window is the dialog's child (from the
// caller's template, or an empty one), so message maps and data exchange of a derived class work on
// the child's controls, and the CDN_ notifications arrive as the virtual members below.
#pragma once

#include "platform/afx/afx.h"
#include "platform/comdlg/file/filedlg.h"

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter is in the framework's form "Text|*.a;*.b|...|". The dialog always runs in the
    // explorer form with the framework's hook; a save dialog runs GetSaveFileNameW.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0);
    ~CFileDialog() override = default;

    OPENFILENAMEW m_ofn;

    INT_PTR DoModal() override;

    // While the dialog runs, these read the dialog's current selection and folder; afterwards, the
    // file chosen.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE; }
    void SetControlText(int nID, LPCWSTR lpsz);
    void HideControl(int nID);
    void SetDefExt(LPCWSTR lpsz);

protected:
    // TRUE refuses the file and keeps the dialog open.
    virtual BOOL OnFileNameOK();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    BOOL m_bOpenFileDialog;
    CString m_strFilter; // the filter with '|' turned into terminators
    wchar_t m_szFileTitle[64] = {};
    // Holds any path the file system allows (PATH_MAX bytes, at most one character each).
    static constexpr DWORD kFileNameChars = 4096;
    wchar_t m_szFileName[kFileNameChars] = {};

private:
    // Asks the running dialog (the child's parent) with a CDM_ message.
    CString QueryParent(UINT message) const;
    bool Running() const;
};

// The hook the framework gives the dialog: it attaches the CFileDialog to the child at WM_INITDIALOG.
UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
