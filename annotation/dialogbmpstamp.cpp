// The image stamp editor: texts by key, the name limit, loading and checking the image, the image
// file dialog, the preview, and the rule that enables OK.
#include "annotation/dialogbmpstamp.h"

#include "annotation/uaopreviewwnd.h"
#include "filedlg/myfiledlg.h"
#include "frame/dialog_texts.h"
#include "frame/help.h"
#include "frame/module.h"
#include "frame/resource_switch.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"

#include <cwchar>
#include <memory>

namespace {

// In characters. The edit control applies it to typing only, so a name set by code has to be cut
// to it, as OnButtonUaoBrowse does.
constexpr int kMaxName = 20;
// 400 dots per inch is 15748 per metre; 15750 is the first refused.
constexpr LONG kMaxDpmX = 15750;

const DialogTextKey kTexts[] = {
    {IDC_STATIC_NAME, L"IDS_NAME"},
    {IDC_STATIC_FILE, L"IDS_FILE"},
    {IDC_BROWSE, L"IDS_UAO_BROWSE"},
    {IDC_PREVIEW_GROUP, L"IDS_PREVIEW"},
    {IDOK, L"IDSOK"},
    {IDCANCEL, L"IDSCANCEL"},
};

// Null for any other mode, which OnInitDialog turns into an empty caption.
LPCWSTR ModeCaptionKey(int nMode) {
    if (nMode == kBmpStampModeModifyBmp)
        return L"IDS_UAO_MODIFY_BMPSTAMP";
    if (nMode == kBmpStampModeModifyText)
        return L"IDS_UAO_MODIFY_TEXTSTAMP";
    return nullptr;
}

CString SettingsFile() {
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, buffer, LCC_TEXT_CHARS * 2);
    return CString(buffer);
}

// The image converted to a type it can be shown in; NULL when the target cannot be made.
HGLOBAL ConvertedBlock(const PViz& source, int nTargetType) {
    // The target is made at the source's size and then filled. Detach passes the block to the
    // caller, who must free it with GlobalFree; on failure the image object goes away with
    // whatever it holds.
    auto target = std::make_unique<PViz>();
    if (!target->CreateImage(nTargetType, source.GetImageWidth(), source.GetImageHeight(), 0, nullptr, 0, 0,
                             15, 0, 0) ||
        !target->ConvertImage(&source, 0, 0, 0, nullptr, 0, 100))
        return nullptr;
    return target->Detach();
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CDialogBmpStamp, CDialog)
    ON_EN_CHANGE(IDC_EDIT_NAME, OnChangeEditUaoStampname)
    ON_BN_CLICKED(IDC_BROWSE, OnButtonUaoBrowse)
    ON_EN_CHANGE(IDC_EDIT_FILE, OnChangeEditUaoStampfile)
    ON_BN_CLICKED(ID_HELP_COMMAND, OnLcHelp)
    ON_BN_CLICKED(IDC_ADD_MASK, OnAddMaskFile)
END_MESSAGE_MAP()
// clang-format on

CDialogBmpStamp::CDialogBmpStamp(CWnd* pParent) : CDialog(IDD_BMPSTAMP, pParent) {
    m_uao.m_strName.Empty();
    m_uao.m_strFile.Empty();
}

CDialogBmpStamp::CDialogBmpStamp(CUAOBmpStampWithMask* pStamp, CWnd* pParent)
    : CDialog(IDD_BMPSTAMP, pParent) {
    m_uao = *pStamp;
}

CDialogBmpStamp::CDialogBmpStamp(CUAOBmpStampWithMask* pStamp, CString&, CWnd* pParent)
    : CDialog(IDD_BMPSTAMP, pParent) {
    m_uao = *pStamp;
}

CDialogBmpStamp::CDialogBmpStamp(CUAOBmpStampWithMask* pStamp, CString&, UINT nMode, CWnd* pParent)
    : CDialog(IDD_BMPSTAMP, pParent) {
    m_nMode = static_cast<int>(nMode);
    m_uao = *pStamp;
}

void CDialogBmpStamp::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Text(pDX, IDC_EDIT_NAME, m_uao.m_strName);
    DDX_Text(pDX, IDC_EDIT_FILE, m_uao.m_strFile);
    DDX_Control(pDX, IDC_EDIT_NAME, m_editName);
}

BOOL CDialogBmpStamp::OnInitDialog() {
    // The base class fills the controls through UpdateData(FALSE), and the change handlers must
    // stay idle until that is over. The two handler calls at the end make up for the notifications
    // ignored here.
    m_bFilling = true;
    CDialog::OnInitDialog();
    m_bFilling = false;
    // Only possible after the base class call, whose data exchange attaches m_editName to its
    // control.
    m_editName.LimitText(kMaxName);
    SetDialogTexts(this, kTextSection, kTexts, L"IDS_UAO_NEW_BMPSTAMP");
    if (CWnd* pMask = GetDlgItem(IDC_ADD_MASK))
        pMask->ShowWindow(SW_HIDE);
    if (m_nMode != kBmpStampModeNew) {
        wchar_t caption[LCC_TEXT_CHARS];
        std::wmemset(caption, 0, LCC_TEXT_CHARS);
        // The buffer starts zeroed, so a mode without a key replaces the new-stamp caption set
        // above with an empty one.
        if (LPCWSTR key = ModeCaptionKey(m_nMode))
            LCC_LoadStringFromFile(caption, kTextSection, key, 0);
        SetWindowText(caption);
    }
    // This is the first change of file, with m_bKeepImage still at its initial TRUE unless the
    // caller cleared it: a stamp whose file has since disappeared keeps the image it came with.
    OnChangeEditUaoStampfile();
    OnChangeEditUaoStampname();
    return TRUE;
}

// Runs at every edit of the path, not just when it is complete. Once the first change is over, a
// half-typed path that names no file drops the image and disables OK until the path can be read
// again.
void CDialogBmpStamp::OnChangeEditUaoStampfile() {
    if (m_bFilling)
        return;
    UpdateData(TRUE);
    ChangeStampFile(m_uao.m_strFile);
    ShowPreview();
}

void CDialogBmpStamp::OnChangeEditUaoStampname() {
    if (m_bFilling)
        return;
    UpdateData(TRUE);
    UpdateOK();
}

// A name with a character other than white space, and an image.
void CDialogBmpStamp::UpdateOK() {
    // A copy is trimmed so that the member keeps what the user typed. Trimming the left side is
    // enough for the test: three blanks become empty, while a blank followed by A leaves A.
    CString strName = m_uao.m_strName;
    strName.TrimLeft();
    if (m_btnOK.GetSafeHwnd())
        m_btnOK.EnableWindow(!strName.IsEmpty() && m_uao.m_hDib != nullptr);
}

// The preview paints from a copy of the stamp, so this has to follow each change that should show.
// The message is sent, not posted: the copy is taken and the repaint requested before the call
// returns.
void CDialogBmpStamp::ShowPreview() {
    if (CWnd* pPreview = GetDlgItem(IDC_BMP_PREVIEW))
        pPreview->SendMessage(WM_UAOPREVIEW_SETDATA, 0,
                              reinterpret_cast<LPARAM>(static_cast<const CUAO*>(&m_uao)));
}

void CDialogBmpStamp::FillControls() {
    m_bFilling = true;
    UpdateData(FALSE);
    m_bFilling = false;
}

// Only Taken can come with a block, which then belongs to the caller. Taken with a null block
// means that the file opened but gave no usable image.
CDialogBmpStamp::ImageLoad CDialogBmpStamp::LoadStampImage(const CString& strFile, HGLOBAL* phDib) {
    *phDib = nullptr;
    auto image = std::make_unique<PViz>();
    if (!LCC_IsFileExist(strFile, 0) || !VIZ_OpenImage2VIZ(strFile, image.get(), 15, 0))
        return ImageLoad::Unreadable;
    if (image->GetDpmX() >= kMaxDpmX) {
        wchar_t text[LCC_TEXT_CHARS] = {};
        wchar_t message[LCC_TEXT_CHARS] = {};
        LCC_LoadStringFromFile(text, kTextSection, L"IDS_DPI_SLOPOVER", 0);
        wsprintfW(message, text, -100, 100);
        LCC_LCAfxMessageBox(message, MB_ICONEXCLAMATION, 0, nullptr);
        return ImageLoad::Refused;
    }
    // In the two converting cases the opened image keeps its own block and releases it on return.
    // The default case detaches the block instead, so that it outlives the image object.
    switch (image->GetImageType()) {
    case viz::kImage48Bit:
        *phDib = ConvertedBlock(*image, viz::kImageTrueColor);
        break;
    case viz::kImage16BitGrey:
        *phDib = ConvertedBlock(*image, viz::kImage256Greys);
        break;
    default:
        *phDib = image->Detach();
        break;
    }
    return ImageLoad::Taken;
}

void CDialogBmpStamp::ChangeStampFile(const CString& strFile) {
    // With the flag clear, the old image goes before the new file is tried, so a failed load
    // leaves the stamp without one. The flag covers a single change and is cleared right after.
    if (!m_bKeepImage && m_uao.m_hDib) {
        GlobalFree(m_uao.m_hDib);
        m_uao.m_hDib = nullptr;
    }
    m_bKeepImage = FALSE;
    HGLOBAL hDib = nullptr;
    // A taken file replaces the image (with none when it does not decode or convert); a refused or
    // unreadable one leaves the image the first change kept. The mask was made for the old image, so
    // another file's image comes without one.
    if (LoadStampImage(strFile, &hDib) == ImageLoad::Taken) {
        if (m_uao.m_hDib)
            GlobalFree(m_uao.m_hDib);
        m_uao.m_hDib = hDib;
        if (m_uao.m_hMask && strFile != m_uao.m_strFile) {
            GlobalFree(m_uao.m_hMask);
            m_uao.m_hMask = nullptr;
        }
    }
    // The rectangle restarts at the origin: a 640 by 480 image gives 0, 0, 640, 480, whatever
    // position the stamp had before. Without an image it keeps its former values.
    if (m_uao.m_hDib) {
        LCCDIBINFO info{};
        LCC_DibInfo(m_uao.m_hDib, &info);
        m_uao.m_rcPos = CRect(0, 0, info.lWidth, info.lHeight);
    }
    UpdateOK();
    m_uao.m_strFile = strFile;
}

CString CDialogBmpStamp::ChooseImageFile(bool bStoreType, CString* pTitle) {
    // Declared first and therefore destroyed last, so the switch spans the whole run of the file
    // dialog, which has to find its preview template.
    CResourceHandleSwitch resources(g_hAnoSetInstance);
    wchar_t title[LCC_TEXT_CHARS] = {};
    wchar_t filter[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(title, kTextSection, L"IDS_UAO_NEW_BMPSTAMP_TITLE", 0);
    LCC_LoadStringFromFile(filter, kTextSection, L"IDS_STAMP_OPENFILTER", 0);
    const CString strSettings = SettingsFile();
    CMyFileDlg dialog(TRUE, L"bmp", nullptr, OFN_HIDEREADONLY, filter, this);
    // The structure stores only the pointer, so the title buffer must live until DoModal has
    // returned.
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILEPREVIEW);
    // Filter indexes count from 1, so the default for a missing setting selects the first file
    // type.
    dialog.m_ofn.nFilterIndex = GetPrivateProfileIntW(L"Import", L"Format", 1, strSettings);
    CString strPath;
    if (dialog.DoModal() == IDOK) {
        strPath = dialog.GetPathName();
        if (pTitle)
            *pTitle = dialog.GetFileTitle();
    }
    dialog.ClearAllTmpThm();
    // The mask command passes false: it starts from the remembered file type but does not replace
    // it.
    if (bStoreType) {
        CString strIndex;
        strIndex.Format(L"%lu", static_cast<unsigned long>(dialog.m_ofn.nFilterIndex));
        WritePrivateProfileStringW(L"Import", L"Format", strIndex, strSettings);
    }
    return strPath;
}

void CDialogBmpStamp::OnButtonUaoBrowse() {
    CString strTitle;
    const CString strPath = ChooseImageFile(true, &strTitle);
    if (strPath.IsEmpty())
        return;
    // Loading comes before the name is proposed, because a name is only taken from the file when
    // an image resulted.
    ChangeStampFile(strPath);
    // Trims a copy, so a name already typed stays untouched. Only a blank one is replaced, by the
    // file's title cut to its first 20 characters.
    CString strName = m_uao.m_strName;
    if (strName.Trim().IsEmpty() && m_uao.m_hDib)
        m_uao.m_strName = strTitle.Left(kMaxName);
    // The controls must catch up with the members now; otherwise the next UpdateData(TRUE) would
    // read the old path and name back over them.
    FillControls();
    // ChangeStampFile made its own check before the proposed name was filled in, so the rule is
    // applied again.
    UpdateOK();
    ShowPreview();
}

void CDialogBmpStamp::OnAddMaskFile() {
    const CString strPath = ChooseImageFile(false, nullptr);
    if (strPath.IsEmpty())
        return;
    auto image = std::make_unique<PViz>();
    if (!VIZ_OpenImage2VIZ(strPath, image.get(), 15, 0))
        return;
    HGLOBAL hMask = image->Detach();
    if (!hMask)
        return;
    // The old mask is freed only once a new one is in hand, so a cancelled dialog or an unreadable
    // file leaves it in place.
    if (m_uao.m_hMask)
        GlobalFree(m_uao.m_hMask);
    m_uao.m_hMask = hMask;
    FillControls();
    ShowPreview();
}

void CDialogBmpStamp::OnLcHelp() {
    RequestHelp(HelpContextOf(IDD_BMPSTAMP));
}
