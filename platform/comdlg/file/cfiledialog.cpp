#include "platform/comdlg/file/cfiledialog.h"

#include "platform/kernel/text/safecrt.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
    auto* dialog = ofn ? reinterpret_cast<CFileDialog*>(ofn->lCustData) : nullptr;
    // A child that already has a CWnd is not subclassed a second time.
    if (!dialog || (!CWnd::FromHandlePermanent(hWnd) && !dialog->SubclassWindow(hWnd)))
        return TRUE;
    // The object is attached while this very message is being delivered, so the message is passed
    // on by hand; otherwise the object's own WM_INITDIALOG handling would not run.
    return UINT_PTR(AfxCallWndProc(dialog, hWnd, message, wParam, lParam));
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog) {
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = kFileNameChars;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = 64;
    m_ofn.lpstrDefExt = lpszDefExt;
    // The framework's dialogs are sizable, hook and all.
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    if (bOpenFileDialog)
        m_ofn.Flags &= ~DWORD(OFN_OVERWRITEPROMPT);
    m_ofn.lpfnHook = AfxFileDialogHook;
    if (lpszFileName)
        wcsncpy_s(m_szFileName, lpszFileName, _TRUNCATE);
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        // The string keeps its own terminator after the last '|', so the list ends with two zeros.
        LPWSTR buffer = m_strFilter.GetBuffer();
        for (LPWSTR p = buffer; *p; ++p)
            if (*p == L'|')
                *p = L'\0';
        m_ofn.lpstrFilter = buffer;
    }
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    m_ofn.lpfnHook = AfxFileDialogHook;
    m_ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
    if (!m_ofn.hwndOwner)
        m_ofn.hwndOwner = PreModal();
    // A child template is looked up where the framework looks for resources now.
    if (!(m_ofn.Flags & OFN_ENABLETEMPLATEHANDLE))
        m_ofn.hInstance = AfxGetResourceHandle();
    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    if (m_hWnd && !::IsWindow(m_hWnd))
        Detach();
    return ok ? IDOK : IDCANCEL;
}

bool CFileDialog::Running() const {
    return m_hWnd && ::IsWindow(m_hWnd) && ::GetParent(m_hWnd);
}

CString CFileDialog::QueryParent(UINT message) const {
    HWND parent = ::GetParent(m_hWnd);
    // The first send only measures, the second fills. For "a.txt" the answer is 6 with the
    // terminator, and ReleaseBuffer then cuts the text to 5.
    auto needed = static_cast<int>(::SendMessageW(parent, message, 0, 0));
    if (needed <= 0)
        return CString();
    CString text;
    LPWSTR buffer = text.GetBufferSetLength(needed);
    ::SendMessageW(parent, message, WPARAM(needed), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    return text;
}

// The file chosen is in m_ofn after the dialog, or the initial name before; while the dialog runs,
// an empty name box gives that same text, as nothing new is chosen yet.
CString CFileDialog::GetPathName() const {
    if (Running()) {
        CString strTyped = QueryParent(CDM_GETSPEC);
        if (!strTyped.IsEmpty())
            return QueryParent(CDM_GETFILEPATH);
    }
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
    if (Running())
        return QueryParent(CDM_GETSPEC);
    LPCWSTR path = m_ofn.lpstrFile;
    LPCWSTR name = path;
    for (LPCWSTR p = path; *p; ++p)
        if (*p == L'/' || *p == L'\\')
            name = p + 1;
    return CString(name);
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // A dot at 0 is a hidden file's name, not an extension: ".rc" gives none, "a.tar.gz" gives
    // "gz".
    return dot <= 0 ? CString() : name.Right(name.GetLength() - dot - 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot <= 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
    if (Running())
        return QueryParent(CDM_GETFOLDERPATH);
    CString path(m_ofn.lpstrFile);
    // "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare name gives an empty folder.
    int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    return slash <= 0 ? CString(slash == 0 ? L"/" : L"") : path.Left(slash);
}

void CFileDialog::SetControlText(int nID, LPCWSTR lpsz) {
    if (Running())
        ::SendMessageW(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, WPARAM(nID), reinterpret_cast<LPARAM>(lpsz));
}

void CFileDialog::HideControl(int nID) {
    if (Running())
        ::SendMessageW(::GetParent(m_hWnd), CDM_HIDECONTROL, WPARAM(nID), 0);
}

void CFileDialog::SetDefExt(LPCWSTR lpsz) {
    if (Running())
        ::SendMessageW(::GetParent(m_hWnd), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(lpsz));
}

BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}

void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* notify = reinterpret_cast<OFNOTIFYW*>(lParam);
    LRESULT result = 0;
    switch (notify->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        break;
    case CDN_SELCHANGE:
        OnFileNameChange();
        break;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        break;
    case CDN_TYPECHANGE:
        OnTypeChange();
        break;
    case CDN_FILEOK:
        // A nonzero result makes the dialog refuse the file and stay open.
        result = OnFileNameOK();
        break;
    default:
        // Other notifications still get reflection and the message map.
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}
