/*
 * Asks for a file name with a modal dialog built from a template in memory. AskFileName hands the
 * offered path to the dialog object, whose data exchange moves it into the edit field and, on OK,
 * back into m_strPath, where it is read after DoModal returns.
 */
#include "app/base/file_name_dialog.h"

namespace host {
namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

const user::DialogItem kItems[] = {
    {0, L"Static", L"File &name:", WS_VISIBLE | SS_LEFT, 0, 7, 9, 40, 9},
    {IDC_FILE_NAME, L"Edit", L"", kTab | WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 48, 7, 196, 13},
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 140, 28, 50, 14},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 194, 28, 50, 14},
};

const user::DialogTemplate& Template() {
    // Built on the first call and kept until the process ends, so the address given to
    // InitModalIndirect stays valid while the dialog runs.
    static const user::DialogTemplate t = [] {
        user::DialogTemplate d;
        d.caption = L"";
        d.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        d.x = 30;
        d.y = 30;
        d.cx = 251;
        d.cy = 49;
        d.fontFace = L"MS Sans Serif";
        d.pointSize = 8;
        d.items = kItems;
        return d;
    }();
    return t;
}

} // namespace

CFileNameDialog::CFileNameDialog(CWnd* pParent, const CString& caption, const CString& path)
    : m_strPath(path), m_strCaption(caption) {
    InitModalIndirect(&Template(), pParent);
}

BOOL CFileNameDialog::OnInitDialog() {
    // The base class runs the first data exchange, which puts m_strPath into the field.
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    return TRUE;
}

void CFileNameDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_FILE_NAME, m_strPath);
}

bool AskFileName(HWND owner, const wchar_t* caption, std::wstring* path) {
    CFileNameDialog dialog(CWnd::FromHandle(owner), caption, CString(path->c_str()));
    if (dialog.DoModal() != IDOK)
        return false;
    CString chosen = dialog.m_strPath;
    // Trimming comes before the test, so a name of blanks counts as empty; *path is written on
    // success alone and keeps the caller's value otherwise.
    chosen.Trim();
    if (chosen.IsEmpty())
        return false;
    *path = std::wstring(chosen);
    return true;
}

} // namespace host
