// CMyFileDlg's panel: its texts and font, the check box and its setting, the notifications that
// build the preview, and painting the thumbnail with its information text.
#include "filedlg/myfiledlg.h"

#include "frame/module.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/cdib.h"
#include "hostlib/image/vizfuncs.h"
#include "resources/resource_ids.h"

IMPLEMENT_DYNAMIC(CMyFileDlg, CFileDialog)

namespace {
constexpr UINT kIdHelp = 0xE146; // the framework's ID_HELP
} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CMyFileDlg, CFileDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_PREVIEW_CHECK, OnCheckPreview)
    ON_COMMAND(2000, OnLcHelp)
    ON_COMMAND(kIdHelp, OnLcHelp)
END_MESSAGE_MAP()
// clang-format on

namespace {

constexpr const wchar_t* kImport = L"Import";
constexpr const wchar_t* kPreviewKey = L"Preview";

CString SettingsFile() {
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, buffer, LCC_TEXT_CHARS * 2);
    return CString(buffer);
}

// The buffer starts zeroed, so a lookup that writes nothing yields an empty string.
CString LoadText(LPCWSTR lpszSection, LPCWSTR lpszKey) {
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(buffer, lpszSection, lpszKey, 0);
    return CString(buffer);
}

} // namespace

CMyFileDlg::CMyFileDlg(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                       LPCWSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

CMyFileDlg::~CMyFileDlg() {
    m_font.DeleteObject();
    m_lstThmDirs.RemoveAll();
    m_lstFolders.RemoveAll();
}

BOOL CMyFileDlg::IsPreviewChecked() const {
    return IsDlgButtonChecked(IDC_PREVIEW_CHECK) == BST_CHECKED;
}

// GetWindowRect answers in screen coordinates, while painting and invalidating need client ones.
// Without the frame control, m_rcPreview keeps its last value.
void CMyFileDlg::ReadPreviewRect() {
    if (CWnd* pFrame = GetDlgItem(IDC_PREVIEW_FRAME)) {
        pFrame->GetWindowRect(&m_rcPreview);
        ScreenToClient(&m_rcPreview);
    }
}

// The box has no owner window, so MB_TASKMODAL is what blocks the thread's other top-level windows
// until it is closed.
void CMyFileDlg::ShowThmDirError() {
    ::MessageBoxW(nullptr, LoadText(L"ComClass", L"IDS_ERR_CREATETHMDIR"),
                  LoadText(L"ComClass", L"AFX_IDS_APP_TITLE"), MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void CMyFileDlg::OnInitDone() {
    // Controls only borrow a font given by WM_SETFONT, so it lives in m_font and must not be
    // deleted while they still use it.
    m_font.CreateFont(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS,
                      PROOF_QUALITY, 0x36, LoadText(L"LCStatus", L"IDS_SANSSERIFFONT"));
    const struct {
        int nID;
        LPCWSTR lpszKey;
    } texts[] = {{IDC_PREVIEW_CHECK, L"IDS_PREVIEW"}, {IDC_FILE_INFO_GROUP, L"IDS_FILE_INFO"}};
    for (const auto& text : texts)
        if (CWnd* pItem = GetDlgItem(text.nID)) {
            pItem->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
            pItem->SetWindowText(LoadText(L"DODezOzi", text.lpszKey));
        }
    // Makes the first selected file choose a cache directory, which OnFileNameChange does only
    // while this flag is set.
    m_bFolderChanged = TRUE;
    if (GetPrivateProfileIntW(kImport, kPreviewKey, 0, SettingsFile()) != 0)
        CheckDlgButton(IDC_PREVIEW_CHECK, BST_CHECKED);
    ReadPreviewRect();
    wchar_t tempPath[LCC_TEXT_CHARS] = {};
    GetTempPathW(LCC_TEXT_CHARS, tempPath);
    // Without a private temporary folder there is nowhere safe for the cache.
    m_strTmpDir = tempPath[0] ? CString(tempPath) + L"LCThm" : CString();
    // Clearing comes before creating: CreateDirectoryW fails on a folder that already exists, so a
    // root left from an earlier dialog would turn the preview off.
    ClearAllTmpThm();
    if (m_strTmpDir.IsEmpty() || !CreateDirectoryW(m_strTmpDir, nullptr)) {
        m_bRootFailed = TRUE;
        CheckDlgButton(IDC_PREVIEW_CHECK, BST_UNCHECKED);
        if (CWnd* pCheck = GetDlgItem(IDC_PREVIEW_CHECK))
            pCheck->EnableWindow(FALSE);
        ShowThmDirError();
    }
    CFileDialog::OnInitDone();
}

void CMyFileDlg::OnFileNameChange() {
    // A failed cache directory unticks the box itself, so the box alone does not show what the
    // user wants. The second test still lets a later folder through to try again and restore the
    // tick.
    if (!IsPreviewChecked() && !(m_bThmDirFailed && m_bPreviewWanted)) {
        m_strPreviewFile.Empty();
    } else {
        CString strPath = GetPathName();
        if (strPath.GetLength() >= 127) {
            // The short form is the path itself here; one that does not fit the buffer is not cut
            // but used whole, as the path already is.
            wchar_t shortPath[LCC_TEXT_CHARS] = {};
            const DWORD dwLength = GetShortPathNameW(strPath, shortPath, LCC_TEXT_CHARS);
            // 0 means failure, and LCC_TEXT_CHARS or more is the size the call would have needed;
            // strPath stays unchanged in both cases.
            if (dwLength > 0 && dwLength < LCC_TEXT_CHARS)
                strPath.Format(L"%s", shortPath);
        }
        // The flag is used up only once there is a path, so an empty selection after a folder
        // change leaves the choice to the next one.
        if (m_bFolderChanged && !strPath.IsEmpty()) {
            if (ChooseThmDir()) {
                if (m_bThmDirFailed) {
                    // A later folder has its cache again: the preview comes back as the user left it.
                    m_bThmDirFailed = FALSE;
                    GetDlgItem(IDC_PREVIEW_CHECK)->EnableWindow(TRUE);
                    CheckDlgButton(IDC_PREVIEW_CHECK, BST_CHECKED);
                }
            } else {
                // Must be read before the box is unticked below. The OR keeps the wish through a
                // second failing folder in a row, when the box is already off.
                m_bPreviewWanted = m_bPreviewWanted || IsPreviewChecked();
                m_bThmDirFailed = TRUE;
                m_strThmDir.Empty();
                CheckDlgButton(IDC_PREVIEW_CHECK, BST_UNCHECKED);
                GetDlgItem(IDC_PREVIEW_CHECK)->EnableWindow(FALSE);
                ShowThmDirError();
            }
            // Cleared after a failure too, so the error appears once per folder change and not for
            // each file selected there.
            m_bFolderChanged = FALSE;
        }
        if (strPath.IsEmpty() || m_bThmDirFailed) {
            m_strPreviewFile.Empty();
        } else {
            m_strPreviewFile = MakeThumbnail(strPath, GetFileName());
            m_strSelFile = strPath;
        }
    }
    // Runs on every path, so an emptied m_strPreviewFile also erases the old picture and lets
    // OnPaint clear the information text.
    InvalidateRect(&m_rcPreview, TRUE);
    UpdateWindow();
}

void CMyFileDlg::OnFolderChange() {
    // Emptied before UpdateWindow, which paints at once and would otherwise draw the old folder's
    // thumbnail again.
    m_strPreviewFile.Empty();
    // The panel is a child of the file dialog proper, which owns the file name box edt1, so the
    // message goes to the parent.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(L""));
    InvalidateRect(&m_rcPreview, TRUE);
    UpdateWindow();
    m_strFolder = GetFolderPath();
    m_bFolderChanged = TRUE;
}

void CMyFileDlg::OnPaint() {
    // Constructed before the early return because it validates the update region; without that,
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* pInfo = GetDlgItem(IDC_FILE_INFO_TEXT);
    if (!IsPreviewChecked() || m_strPreviewFile.IsEmpty()) {
        if (pInfo)
            pInfo->SetWindowText(L"");
        return;
    }
    CDib* pDib = new CDib(m_strPreviewFile);
    ReadPreviewRect();
    const CRect rcPreview(m_rcPreview);
    SIZE size{0, 0};
    LCC_GetBmpRectSize(&size, pDib->Width(), pDib->Height(), m_rcPreview, 0);
    CRect rcDraw;
    // Centres the picture in the frame: with a frame from 20 to 190 and size.cx 120, left is 20 +
    // (170 - 120) / 2 = 45 and right is 165.
    rcDraw.left = rcPreview.left + (rcPreview.Width() - size.cx) / 2;
    rcDraw.top = rcPreview.top + (rcPreview.Height() - size.cy) / 2;
    rcDraw.right = rcDraw.left + size.cx;
    rcDraw.bottom = rcDraw.top + size.cy;
    if (HGLOBAL hDib = pDib->GetHandle())
        VIZ_DrawDib(dc.GetSafeHdc(), &hDib, POINT{0, 0}, m_hWnd, &rcDraw, 1);
    delete pDib;
    dc.Draw3dRect(&rcDraw, RGB(0x80, 0x80, 0x80), RGB(0xFF, 0xFF, 0xFF));
    if (pInfo) {
        if (m_font.GetSafeHandle())
            pInfo->SetFont(&m_font, FALSE);
        // A copy as long as the path: the information of a long path is read from the whole path.
        std::wstring strFile(m_strSelFile.GetString());
        // GetFileInfo takes a writable pointer, so it gets the copy's buffer and m_strSelFile
        // cannot change through it.
        pInfo->SetWindowText(GetFileInfo(strFile.data()));
    }
}

// Default handles the message first; then the frame's rectangle is read afresh, since
// OnFileNameChange and OnFolderChange invalidate only m_rcPreview.
void CMyFileDlg::OnSize(UINT, int, int) {
    Default();
    ReadPreviewRect();
    Invalidate(TRUE);
}

// Ticking the box makes the thumbnail of the current selection at once; unticking empties
// m_strPreviewFile and repaints.
void CMyFileDlg::OnCheckPreview() {
    OnFileNameChange();
}

void CMyFileDlg::StorePreviewSetting() {
    WritePrivateProfileStringW(kImport, kPreviewKey, IsPreviewChecked() ? L"1" : L"0", SettingsFile());
}

BOOL CMyFileDlg::OnFileNameOK() {
    // Stored before the base class answers, so the setting is written even if that answer keeps
    // the dialog open.
    StorePreviewSetting();
    return CFileDialog::OnFileNameOK();
}

void CMyFileDlg::OnLcHelp() {}
