// The small dialog in which the user names a page file to open, save or export to: a file name
// field, OK and Cancel.
#pragma once

#include "platform/afx/afx.h"

#include <string>

namespace host {

constexpr int IDC_FILE_NAME = 1200;

class CFileNameDialog : public CDialog {
public:
    CFileNameDialog(CWnd* pParent, const CString& caption, const CString& path);
    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strCaption;
};

// Asks for a file name, offering `path`; false when the user cancels or leaves the name empty.
bool AskFileName(HWND owner, const wchar_t* caption, std::wstring* path);

} // namespace host
