// The stamps dialog's list and persistence: the icons, reading the stamp file into the sorted list,
// the preview of the selection, and saving the list when the window goes.
#include "stamps/dialogstamp.h"

#include "annotation/uaopreviewwnd.h"
#include "frame/dialog_texts.h"
#include "frame/help.h"
#include "hostlib/common/lcc.h"
#include "platform/kernel/text/casemap.h"
#include "stamps/stampwriter.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

const DialogTextKey kTexts[] = {
    {IDC_STATIC_STAMPS, L"IDS_STAMPS"},
    {IDC_NEWBITMAP, L"IDS_NEWBITMAP"},
    {IDC_NEWTEXT, L"IDS_NEWTEXT"},
    {IDC_DELETE, L"IDS_DELETE"},
    {IDC_MODIFY, L"IDS_MODIFY"},
    {IDC_PREVIEW_GROUP, L"IDS_PREVIEW"},
    {IDOK, L"IDSOK"},
    {IDCANCEL, L"IDSCANCEL"},
};

// The list's icons by type code: 0 the picture, 1 the letters, 2 the picture again.
const UINT kTypeIcons[] = {IDI_IMAGESTAMP, IDI_TEXTSTAMP, IDI_IMAGESTAMP};

constexpr const wchar_t* kDamagedText =
    L"The stamp library could not be read completely. The stamps that could be read are shown; the "
    L"damaged file is kept beside the library as a backup.";
constexpr const wchar_t* kNotAFileText =
    L"The stamp library cannot be opened: a folder, a link loop or a device is where its file should be. "
    L"Changes made now will not be saved.";
constexpr const wchar_t* kNotSavedText =
    L"The stamp library could not be saved. The previous library file is unchanged.";
constexpr int kMaxBackups = 1000;

void ShowMessage(LPCWSTR lpszKey, LPCWSTR lpszBuiltIn) {
    CString text = LoadMessageText(kTextSection, lpszKey, lpszBuiltIn);
    LCC_LCAfxMessageBox(text, 0, 0, nullptr);
}

// "stamp.___.bak", else "stamp.___.1.bak" and upwards: the first name nothing lies at, not even a
// dangling link.
std::filesystem::path FreeBackupName(const std::filesystem::path& file) {
    for (int n = 0; n < kMaxBackups; ++n) {
        std::filesystem::path name = file;
        name += n == 0 ? std::wstring(L".bak") : L"." + std::to_wstring(n) + L".bak";
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
            return name;
    }
    return {};
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CDialogStamp, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST_STAMP, OnItemchangedListStamp)
    ON_BN_CLICKED(IDC_NEWBITMAP, OnNewbitmap)
    ON_BN_CLICKED(IDC_NEWTEXT, OnNewtext)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_STAMP, OnDblclkListStamp)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_COMMAND(ID_HELP_COMMAND, OnLcHelp)
    ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST_STAMP, OnEndlabeleditListStamp)
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

CDialogStamp::CDialogStamp(CWnd* pParent) : CDialog(IDD_STAMPS, pParent) {
    CUAOPreviewWnd::RegisterWndClass(::GetModuleHandleW(nullptr));
}

CDialogStamp::~CDialogStamp() = default;

void CDialogStamp::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_MODIFY, m_btnModify);
}

CListCtrl* CDialogStamp::List() const {
    return static_cast<CListCtrl*>(GetDlgItem(IDC_LIST_STAMP));
}

CUAO* CDialogStamp::ItemObject(int nItem) const {
    return reinterpret_cast<CUAO*>(List()->GetItemData(nItem));
}

// The type code is kept only as the item's icon.
DWORD CDialogStamp::ItemType(int nItem) const {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = nItem;
    List()->GetItem(&item);
    return static_cast<DWORD>(item.iImage);
}

// Names come out of the list into a 520-character buffer, so a longer one is cut to 519.
CString CDialogStamp::ItemName(int nItem) const {
    wchar_t name[LCC_TEXT_CHARS] = {};
    List()->GetItemText(nItem, 0, name, LCC_TEXT_CHARS);
    return CString(name);
}

BOOL CDialogStamp::OnInitDialog() {
    if (!CDialog::OnInitDialog())
        return FALSE;
    m_bSaved = FALSE;
    m_bEnded = FALSE;
    m_bKeepDamaged = FALSE;
    m_bUnusable = FALSE;
    SetDialogTexts(this, kTextSection, kTexts, L"IDS_STAMPSDLGTITLE");
    FillImageList();
    // A file that is there but cannot be read whole is kept; what could be read is shown. Something
    // that is no file is never saved over.
    if (!Load()) {
        if (stamps::IsUnusableStampFile(m_strStampFile)) {
            m_bUnusable = TRUE;
            ShowMessage(L"IDS_ERR_STAMPFILE_NOTAFILE", kNotAFileText);
        } else if (LCC_IsFileExist(m_strStampFile, 0)) {
            m_bKeepDamaged = TRUE;
            ShowMessage(L"IDS_ERR_STAMPFILE_DAMAGED", kDamagedText);
        }
    }
    CListCtrl* list = List();
    if (list->GetItemCount() > 0)
        list->SetItemState(list->GetTopIndex(), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    else
        EnableItemButtons(FALSE, FALSE);
    return TRUE;
}

void CDialogStamp::FillImageList() {
    m_imageList.DeleteImageList();
    m_imageList.Create(16, 16, ILC_COLOR | ILC_MASK, 0, 2);
    for (UINT nIcon : kTypeIcons) {
        LPCWSTR name = MAKEINTRESOURCEW(nIcon);
        HICON hIcon = ::LoadIconW(AfxFindResourceHandle(name, RT_GROUP_ICON), name);
        m_imageList.Add(hIcon);
        if (hIcon)
            ::DestroyIcon(hIcon);
    }
    List()->SetImageList(&m_imageList, LVSIL_SMALL);
}

BOOL CDialogStamp::Load() {
    CWaitCursor wait;
    m_strStampFile = stamps::StampFilePath();
    return stamps::ReadStampFile(m_strStampFile, [this](CArchive& ar) { Serialize(ar); });
}

void CDialogStamp::Serialize(CArchive& ar) {
    CListCtrl* list = List();
    if (ar.IsLoading()) {
        std::vector<stamps::StoredStamp> records;
        try {
            stamps::ReadAllStamps(ar, records);
        } catch (CException*) {
            InsertStamps(records);
            throw;
        }
        InsertStamps(records);
        return;
    }
    std::vector<int> kept;
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (ItemObject(i))
            kept.push_back(i);
    stamps::WriteHeader(ar, kept.size(), static_cast<DWORD>(list->GetTopIndex()));
    for (int i : kept) {
        ar << ItemType(i) << ItemName(i);
        ItemObject(i)->Serialize(ar);
    }
}

// The records go in already in the list's order, each landing at the end: the same list as
// inserting them in file order, without moving the items inserted before. The order is the list's
// own (lstrcmpi: folded characters, then length), compared on names folded once. Into an empty list
// they go with the sorting style off, which spares the list its own search, folding names anew for
// every record; the style is back before anything else is inserted.
void CDialogStamp::InsertStamps(std::vector<stamps::StoredStamp>& records) {
    std::vector<std::pair<std::wstring, size_t>> order;
    order.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        std::wstring folded = records[i].strName.Str();
        for (wchar_t& ch : folded)
            ch = kernel::ToLowerChar(ch);
        order.emplace_back(std::move(folded), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    CListCtrl* list = List();
    const DWORD dwSorting = list->GetItemCount() == 0 ? (list->GetStyle() & LVS_SORTASCENDING) : 0;
    list->ModifyStyle(dwSorting, 0);
    for (const auto& entry : order) {
        stamps::StoredStamp& record = records[entry.second];
        LPARAM data = reinterpret_cast<LPARAM>(record.pStamp.get());
        if (list->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, list->GetItemCount(), record.strName, 0, 0,
                             static_cast<int>(record.dwType), data) >= 0)
            record.pStamp.release();
    }
    list->ModifyStyle(0, dwSorting);
}

int CDialogStamp::GetSelected() {
    CListCtrl* list = List();
    if (list->GetSelectedCount() == 0)
        return -1;
    for (int i = list->GetItemCount() - 1; i >= 0; --i)
        if (list->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            return i;
    return -1;
}

// The preview keeps a pointer to objects of kinds it does not copy, so it lets go of them first.
void CDialogStamp::DeleteAllItemData() {
    CListCtrl* list = List();
    if (!list)
        return;
    if (m_pCurUAO && m_pCurUAO != &m_textPreview && m_pCurUAO != &m_bmpPreview) {
        m_pCurUAO = nullptr;
        ShowInPreview(nullptr);
    }
    for (int i = 0; i < list->GetItemCount(); ++i) {
        delete ItemObject(i);
        list->SetItemData(i, 0);
    }
    list->SetImageList(nullptr, LVSIL_SMALL);
}

void CDialogStamp::ShowInPreview(CUAO* pUAO) {
    if (CWnd* pPreview = GetDlgItem(IDC_STAMP_PREVIEW))
        pPreview->SendMessage(WM_UAOPREVIEW_SETDATA, 0,
                              reinterpret_cast<LPARAM>(static_cast<const CUAO*>(pUAO)));
}

void CDialogStamp::EnableItemButtons(BOOL bDelete, BOOL bModify) {
    if (m_btnDelete.GetSafeHwnd())
        m_btnDelete.EnableWindow(bDelete);
    if (m_btnModify.GetSafeHwnd())
        m_btnModify.EnableWindow(bModify);
}

void CDialogStamp::OnItemchangedListStamp(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    if (change->iItem < 0 || !(change->uNewState & LVIS_SELECTED)) {
        ShowInPreview(nullptr);
        EnableItemButtons(FALSE, FALSE);
        return;
    }
    m_pCurUAO = ItemObject(change->iItem);
    if (!m_pCurUAO)
        return;
    BOOL bModify = TRUE;
    if (m_pCurUAO->m_nType == UAO_KIND_TEXTSTAMP && m_pCurUAO->IsKindOf(RUNTIME_CLASS(CUAOTextStamp))) {
        m_textPreview = *static_cast<CUAOTextStamp*>(m_pCurUAO);
        m_textPreview.FormatText(1);
        m_pCurUAO = &m_textPreview;
    } else if (m_pCurUAO->m_nType == UAO_KIND_BMPSTAMPMASK &&
               m_pCurUAO->IsKindOf(RUNTIME_CLASS(CUAOBmpStampWithMask))) {
        m_bmpPreview = *static_cast<CUAOBmpStampWithMask*>(m_pCurUAO);
        m_pCurUAO = &m_bmpPreview;
        bModify = LCC_IsFileExist(m_bmpPreview.m_strFile, 0);
    }
    ShowInPreview(m_pCurUAO);
    EnableItemButtons(TRUE, bModify);
}

void CDialogStamp::OnLcHelp() {
    RequestHelp(HelpContextOf(IDD_STAMPS));
}

void CDialogStamp::OnOK() {
    m_bEnded = TRUE;
    CDialog::OnOK();
}

void CDialogStamp::OnCancel() {
    m_bEnded = TRUE;
    if (m_bModified)
        RestoreFromFile();
    CDialog::OnCancel();
}

// The list as the stamp file holds it, dropping every change made in the dialog.
void CDialogStamp::RestoreFromFile() {
    DeleteAllItemData();
    List()->DeleteAllItems();
    if (!Load() && LCC_IsFileExist(m_strStampFile, 0))
        m_bKeepDamaged = TRUE;
}

// The dialog manager destroys a modal dialog's window without the framework's DestroyWindow, so the
// window's WM_DESTROY saves when DestroyWindow did not; the list still exists then.
BOOL CDialogStamp::DestroyWindow() {
    if (GetSafeHwnd())
        SaveOnce();
    return CDialog::DestroyWindow();
}

void CDialogStamp::OnDestroy() {
    SaveOnce();
    CDialog::OnDestroy();
}

// A window destroyed without OK or Cancel (its owner went, or it was never run modally) keeps
// nobody's confirmation, so it saves as Cancel does.
void CDialogStamp::SaveOnce() {
    if (m_bSaved)
        return;
    m_bSaved = TRUE;
    if (!m_bEnded && m_bModified)
        RestoreFromFile();
    SaveStamps();
    DeleteAllItemData();
}

// Only items that hold an object are written, and the header counts exactly those. The previous
// file stays as it was when anything fails.
void CDialogStamp::SaveStamps() {
    if (m_bUnusable)
        return;
    if (m_bKeepDamaged && !KeepDamagedFile()) {
        ShowMessage(L"IDS_ERR_STAMPFILE_NOTSAVED", kNotSavedText);
        return;
    }
    CListCtrl* list = List();
    BOOL bSaved = FALSE;
    try {
        CStampFileWriter writer;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            CUAO* pStamp = ItemObject(i);
            if (!pStamp)
                continue;
            writer.AddRecord(ItemType(i), ItemName(i), *pStamp);
        }
        bSaved = writer.Commit(m_strStampFile, static_cast<DWORD>(list->GetTopIndex()));
    } catch (CException* e) {
        e->Delete();
    }
    if (!bSaved)
        ShowMessage(L"IDS_ERR_STAMPFILE_NOTSAVED", kNotSavedText);
}

BOOL CDialogStamp::KeepDamagedFile() {
    std::filesystem::path file(m_strStampFile.Str());
    std::filesystem::path backup = FreeBackupName(file);
    std::error_code ec;
    if (backup.empty() || !std::filesystem::copy_file(file, backup, std::filesystem::copy_options::none, ec))
        return FALSE;
    m_bKeepDamaged = FALSE;
    return TRUE;
}
