// The text stamp editor: texts by key, the length limits, the placeholders, the font dialog and the
// preview, and the rule that enables OK.
#include "annotation/dialogtextstamp.h"

#include "annotation/uaopreviewwnd.h"
#include "frame/dialog_texts.h"
#include "frame/help.h"
#include "hostlib/annot/stamp_font.h"
#include "hostlib/common/lcc.h"
#include "platform/comdlg/font/fontdialog.h"

#include <cwchar>

namespace {

constexpr int kTooLongChars = 260;
constexpr const wchar_t* kTooLongText = L"The length of Stamp Text is too long.";

const DialogTextKey kTexts[] = {
    {IDC_STATIC_NAME, L"IDS_NAME"},
    {IDC_STATIC_STAMPTEXT, L"IDS_STAMPTEXT"},
    {IDC_TIME, L"IDS_TIME"},
    {IDC_DATE, L"IDS_DATE"},
    {IDC_PREVIEW_GROUP, L"IDS_PREVIEW"},
    {IDOK, L"IDSOK"},
    {IDCANCEL, L"IDSCANCEL"},
    {IDC_FONT, L"IDS_FONT"},
};

// Null for a mode without its own caption; the dialog then shows an empty title.
LPCWSTR ModeCaptionKey(UINT nMode) {
    if (nMode == kTextStampModeModifyBmp)
        return L"IDS_UAO_MODIFY_BMPSTAMP";
    if (nMode == kTextStampModeModifyText)
        return L"IDS_UAO_MODIFY_TEXTSTAMP";
    return nullptr;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CDialogTextStamp, CDialog)
    ON_BN_CLICKED(IDC_FONT, OnFont)
    ON_BN_CLICKED(IDC_DATE, OnDate)
    ON_BN_CLICKED(IDC_TIME, OnTime)
    ON_BN_CLICKED(ID_HELP_COMMAND, OnLcHelp)
    ON_EN_CHANGE(IDC_EDIT_STAMPTEXT, OnChangeEditTextstamp)
    ON_EN_CHANGE(IDC_EDIT_NAME, OnChangeEditUaoStampname)
END_MESSAGE_MAP()
// clang-format on

CDialogTextStamp::CDialogTextStamp(CWnd* pParent) : CDialog(IDD_TEXTSTAMP, pParent) {
    m_uao.m_strRawText.Empty();
}

CDialogTextStamp::CDialogTextStamp(CUAOTextStamp* pStamp, CWnd* pParent) : CDialog(IDD_TEXTSTAMP, pParent) {
    m_uao = *pStamp;
    // With no name passed in, the stamp's raw text serves as its name. The name lives in
    // m_strName, apart from the stamp, so editing it does not alter the text.
    m_strName = pStamp->m_strRawText;
}

CDialogTextStamp::CDialogTextStamp(CUAOTextStamp* pStamp, CString& strName, CWnd* pParent)
    : CDialog(IDD_TEXTSTAMP, pParent) {
    m_uao = *pStamp;
    m_strName = strName;
}

CDialogTextStamp::CDialogTextStamp(CUAOTextStamp* pStamp, CString& strName, UINT nMode, CWnd* pParent)
    : CDialog(IDD_TEXTSTAMP, pParent) {
    m_nMode = nMode;
    m_uao = *pStamp;
    m_strName = strName;
}

void CDialogTextStamp::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Text(pDX, IDC_EDIT_NAME, m_strName);
    DDX_Control(pDX, IDC_EDIT_NAME, m_editName);
    DDX_Text(pDX, IDC_EDIT_STAMPTEXT, m_uao.m_strRawText);
    DDX_Control(pDX, IDC_EDIT_STAMPTEXT, m_editText);
}

BOOL CDialogTextStamp::OnInitDialog() {
    // Filling one edit notifies the dialog while the other may still be empty, so the handlers
    // wait for the flag to clear.
    m_bFilling = true;
    CDialog::OnInitDialog();
    m_bFilling = false;
    // Both limits come from public members, so a caller that wants others must set them before
    // DoModal. The edits are attached by the base class call above.
    m_editName.SetLimitText(static_cast<UINT>(m_nMaxName));
    m_editText.SetLimitText(static_cast<UINT>(m_nMaxText));
    SetDialogTexts(this, kTextSection, kTexts, L"IDS_UAO_NEW_TEXTSTAMP_TITLE");
    if (m_nMode != kTextStampModeNew) {
        wchar_t caption[LCC_TEXT_CHARS];
        std::wmemset(caption, 0, LCC_TEXT_CHARS);
        if (LPCWSTR key = ModeCaptionKey(m_nMode))
            LCC_LoadStringFromFile(caption, kTextSection, key, 0);
        SetWindowText(caption);
    }
    // Does what was held back during filling: formats the display text, sends the first preview
    // and sets the state of OK.
    OnChangeEditTextstamp();
    OnChangeEditUaoStampname();
    return TRUE;
}

void CDialogTextStamp::OnChangeEditTextstamp() {
    if (m_bFilling)
        return;
    UpdateData(TRUE);
    // The display text is rebuilt from the raw text before the preview is sent, because the
    // preview measures and draws the display text. In the other order it would lag one edit
    // behind.
    m_uao.SetText(m_uao.m_strRawText);
    ShowPreview();
    UpdateOK();
}

void CDialogTextStamp::OnChangeEditUaoStampname() {
    if (m_bFilling)
        return;
    UpdateData(TRUE);
    UpdateOK();
}

// A name with a character other than white space, and any text at all, blanks included.
void CDialogTextStamp::UpdateOK() {
    // Works on a copy, so leading blanks survive in m_strName. A single blank therefore passes as
    // text but not as a name.
    CString strName = m_strName;
    strName.TrimLeft();
    if (m_btnOK.GetSafeHwnd())
        m_btnOK.EnableWindow(!strName.IsEmpty() && !m_uao.m_strRawText.IsEmpty());
}

// The preview copies the text stamp and writes the measured size into that copy, so the rectangle
// in m_uao does not change here.
void CDialogTextStamp::ShowPreview() {
    if (CWnd* pPreview = GetDlgItem(IDC_STAMP_PREVIEW))
        pPreview->SendMessage(WM_UAOPREVIEW_SETDATA, 0,
                              reinterpret_cast<LPARAM>(static_cast<const CUAO*>(&m_uao)));
}

void CDialogTextStamp::OnFont() {
    CFontDialog dialog(&m_uao.m_lf, CF_SCREENFONTS | CF_EFFECTS, nullptr, nullptr);
    // Set before DoModal so that the dialog opens with the stamp's present colour; CF_EFFECTS is
    // what makes the colour choice available.
    dialog.m_cf.rgbColors = m_uao.m_crText;
    if (dialog.DoModal() == IDOK) {
        dialog.GetCurrentFont(&m_uao.m_lf);
        // What the stamp file keeps, so the preview shows the stamp as it will read back.
        annot::ClampStampFont(m_uao.m_lf);
        m_uao.m_crText = dialog.GetColor();
    }
    // Reached after Cancel too, with font and colour as they were. It reads both edits back into
    // the members before the stamp is sent.
    UpdateData(TRUE);
    ShowPreview();
}

void CDialogTextStamp::OnDate() {
    InsertPlaceholder(L"%d");
}

void CDialogTextStamp::OnTime() {
    InsertPlaceholder(L"%t");
}

void CDialogTextStamp::InsertPlaceholder(LPCWSTR lpszPlaceholder) {
    if (IsStampTextTooLong())
        return;
    // Replacing the selection raises the edit's change notification, so OnChangeEditTextstamp
    // updates the stamp, the preview and OK without a call from here.
    m_editText.ReplaceSel(lpszPlaceholder, FALSE);
    // The click moved the focus to the button; giving it back lets the user type on after the
    // placeholder.
    m_editText.SetFocus();
}

// Too long when the placeholder would not fit whole in place of the selection: the edit's limit
// would cut it to a lone "%", which the stamp would then show as it stands.
BOOL CDialogTextStamp::IsStampTextTooLong() {
    int nStart = 0, nEnd = 0;
    m_editText.GetSel(nStart, nEnd);
    // The characters left once the selection is replaced; each placeholder then adds two. With a
    // limit of 50 and 49 characters, nothing selected gives 49 + 2 = 51 and is refused, while one
    // selected character gives 48 + 2 = 50 and fits.
    const int nKept = m_editText.GetWindowTextLength() - (nEnd - nStart);
    if (m_editText.GetWindowTextLength() < m_nMaxText && nKept + 2 <= m_nMaxText)
        return FALSE;
    wchar_t text[kTooLongChars];
    std::wmemset(text, 0, kTooLongChars);
    LCC_LoadStringFromFile(text, kTextSection, L"IDS_LONG_STAMPTEXT", kTooLongChars);
    // The buffer was zeroed, so if no text was loaded its first character is still null and the
    // built-in English message is shown.
    LCC_LCAfxMessageBox(text[0] ? text : kTooLongText, MB_ICONEXCLAMATION, 0, m_hWnd);
    return TRUE;
}

void CDialogTextStamp::OnLcHelp() {
    RequestHelp(HelpContextOf(IDD_TEXTSTAMP));
}
