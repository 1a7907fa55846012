/*
 * Keeps three forms of each value in step: the scroll bar, the text field and the number in
 * m_anBright or m_anContrast, where entry m_nChannel holds the last accepted value. A scroll or a
 * typed value updates the other two and empties the sample, which then asks for a new picture
 * through OnNotify and MakeSample. Writing to the fields fires their change notifications, so
 * exchanges run under m_bExchanging, which tells the handlers to stand aside. The user sets entry
 * 3, and SpreadMaster copies it to the others before the library reads the arrays.
 */
#include "adjust/bcdlg.h"

#include "adjust/bc_value.h"
#include "adjust/samples.h"
#include "adjust/view_setup.h"
#include "frame/dialog_texts.h"
#include "frame/help.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DialogTextKey kTexts[] = {
    {IDC_STATIC_DARK, L"IDS_DARK"},
    {IDC_STATIC_LIGHT, L"IDS_LIGHT"},
    {IDC_STATIC_SOFT, L"IDS_SOFT"},
    {IDC_STATIC_SHARP, L"IDS_SHARP"},
    {IDOK, L"IDSOK"},
    {IDCANCEL, L"IDSCANCEL"},
    {IDC_BC_ORIGINAL, L"IDS_ORIGINAL"},
    {IDC_BC_SAMPLE, L"IDS_SAMPLE_PICTURE"},
};

constexpr int kPageStep = 20;

// The thumb's change for a scroll code, clipped at the range's ends; 0 for codes that move nothing.
int ScrollChange(UINT nSBCode, int nPos, int pos, int min, int max) {
    // A page right from 90 moves min(100 - 90, 20) = 10 and stops at 100; a page left from -85
    // moves -15 and stops at -100. The thumb codes bring an absolute position, turned here into a
    // difference so that the caller can add it like the rest.
    switch (nSBCode) {
    case SB_LINELEFT:
        return pos <= min ? 0 : -1;
    case SB_LINERIGHT:
        return pos >= max ? 0 : 1;
    case SB_PAGELEFT:
        return pos <= min ? 0 : -std::min(pos - min, kPageStep);
    case SB_PAGERIGHT:
        return pos >= max ? 0 : std::min(max - pos, kPageStep);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return nPos - pos;
    default:
        return 0;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CBCDlg, CDialog)
ON_WM_HSCROLL()
ON_EN_KILLFOCUS(IDC_BRIGHTNESS_EDIT, OnBrightEdit)
ON_EN_KILLFOCUS(IDC_CONTRAST_EDIT, OnContrastEdit)
ON_EN_CHANGE(IDC_BRIGHTNESS_EDIT, OnChangeBrightEdit)
ON_EN_CHANGE(IDC_CONTRAST_EDIT, OnChangeContrastEdit)
ON_COMMAND(ID_HELP_COMMAND, OnLcHelp)
END_MESSAGE_MAP()

CBCDlg::CBCDlg(PViz* pImage, CWnd* pParent)
    : CDialog(IDD, pParent), m_anBright{}, m_anContrast{}, m_pImage(pImage), m_nBright(0), m_nContrast(0),
      m_nChannel(3) {}

void CBCDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The first exchange attaches the control objects to their windows. Until then their m_hWnd is
    // null, which the edit handlers test for.
    DDX_Control(pDX, IDC_CONTRAST_EDIT, m_editContrast);
    DDX_Control(pDX, IDC_CONTRAST_SCROLL, m_sbContrast);
    DDX_Control(pDX, IDC_BRIGHTNESS_SCROLL, m_sbBright);
    DDX_Control(pDX, IDC_BRIGHTNESS_EDIT, m_editBright);
    DDX_Text(pDX, IDC_BRIGHTNESS_EDIT, m_nBright);
    DDX_Text(pDX, IDC_CONTRAST_EDIT, m_nContrast);
}

BOOL CBCDlg::OnInitDialog() {
    {
        // Showing the values fires the fields' change notifications, which must not read them back
        // while the exchange is half done.
        CExchangeGuard guard(m_bExchanging);
        CDialog::OnInitDialog();
    }
    SetDialogTexts(this, kTextSection, kTexts, L"IDS_BCTITLE");
    m_editBright.LimitText(255);
    m_editContrast.LimitText(255);
    // The ranges are set before OnReset because a scroll bar holds its position within its range,
    // and m_nChannel is set before it because OnReset uses it as an index.
    m_sbBright.SetScrollRange(kDegreeMin, kDegreeMax, FALSE);
    m_sbContrast.SetScrollRange(kDegreeMin, kDegreeMax, FALSE);
    m_nChannel = 3;
    // The sample's image is dropped by the reset below, after the cursors and zoom bitmaps.
    SetUpThumbView(this, m_view, IDC_BC_ORIGINAL, IDC_BC_SAMPLE, m_pImage, FALSE);
    OnReset();
    return TRUE;
}

void CBCDlg::OnReset() {
    std::fill(std::begin(m_anBright), std::end(m_anBright), 0);
    std::fill(std::begin(m_anContrast), std::end(m_anContrast), 0);
    m_nBright = m_nContrast = 0;
    m_sbBright.SetScrollPos(m_anBright[m_nChannel], TRUE);
    m_sbContrast.SetScrollPos(m_anContrast[m_nChannel], TRUE);
    DropSample();
}

void CBCDlg::DropSample() {
    m_view.SetImage(IDC_BC_SAMPLE, nullptr, FALSE, TRUE);
}

void CBCDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!pScrollBar)
        return;
    int min = 0, max = 0;
    pScrollBar->GetScrollRange(&min, &max);
    int pos = pScrollBar->GetScrollPos();
    int change = ScrollChange(nSBCode, int(nPos), pos, min, max);
    pScrollBar->SetScrollPos(pos + change, TRUE);
    // The position is read back because the bar cuts it to its range: the value kept is the one
    // the bar shows.
    int now = pScrollBar->GetScrollPos();
    switch (pScrollBar->GetDlgCtrlID()) {
    case IDC_BRIGHTNESS_SCROLL:
        m_anBright[m_nChannel] = m_nBright = now;
        break;
    case IDC_CONTRAST_SCROLL:
        m_anContrast[m_nChannel] = m_nContrast = now;
        break;
    default:
        return;
    }
    Exchange(FALSE);
    DropSample();
}

void CBCDlg::OnChangeBrightEdit() {
    OnTypedValue(m_editBright, m_sbBright, m_nBright, m_anBright);
}

void CBCDlg::OnChangeContrastEdit() {
    OnTypedValue(m_editContrast, m_sbContrast, m_nContrast, m_anContrast);
}

// Runs at each change of the text. nShown is m_nBright or m_nContrast, the variable the data
// exchange fills, and anValues keeps the last accepted value to fall back on.
void CBCDlg::OnTypedValue(CEdit& edit, CScrollBar& bar, int& nShown, int* anValues) {
    if (!edit.m_hWnd || m_bExchanging)
        return; // the values are being shown, not typed
    CString text;
    edit.GetWindowText(text);
    TypedValue kind = ClassifyTypedValue(text);
    if (kind == TypedValue::Zero) {
        // The text is left alone so that typing can go on: after a minus sign the user may add a
        // 5, and the field then reads as -5.
        nShown = anValues[m_nChannel] = 0;
        bar.SetScrollPos(0, TRUE);
        DropSample();
        return;
    }
    // The order of the tests matters, as Exchange is what puts the typed number into nShown. For
    // 150 the exchange succeeds and the range test fails, so the next test turns it into a
    // refusal. After a failed exchange with nShown still in range, the method returns without a
    // second message.
    if (kind == TypedValue::Number && Exchange(TRUE) && InDegreeRange(nShown)) {
        anValues[m_nChannel] = nShown;
        bar.SetScrollPos(nShown, TRUE);
        DropSample();
        return;
    }
    if (kind == TypedValue::Number && !InDegreeRange(nShown))
        kind = TypedValue::Refuse;
    if (kind != TypedValue::Refuse)
        return; // the framework's data exchange has told the user already
    CString message = FormatRangeMessage(LoadMessageText(kTextSection, L"IDS_ERR_WRONGDEGREE"));
    LCC_LCAfxMessageBox(message, MB_ICONEXCLAMATION, 0, nullptr);
    nShown = anValues[m_nChannel];
    bar.SetScrollPos(nShown, TRUE);
    Exchange(FALSE);
    // With the whole text selected, the next key typed replaces it.
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET, 0, 0);
}

void CBCDlg::OnBrightEdit() {
    OnLeaveValue(m_editBright);
}

void CBCDlg::OnContrastEdit() {
    OnLeaveValue(m_editContrast);
}

void CBCDlg::OnLeaveValue(CEdit& edit) {
    if (!edit.m_hWnd || m_bExchanging)
        return;
    CString text;
    edit.GetWindowText(text);
    // Puts a 0 into a field left empty or with a lone minus sign, which OnTypedValue took as 0
    // without rewriting the text.
    if (ClassifyTypedValue(text) == TypedValue::Zero)
        Exchange(FALSE);
}

BOOL CBCDlg::Exchange(BOOL bSaveAndValidate) {
    // The guard also covers a message box raised by UpdateData: the box takes the focus from the
    // field, and the kill-focus handler must not start another exchange.
    CExchangeGuard guard(m_bExchanging);
    return UpdateData(bSaveAndValidate);
}

void CBCDlg::OnLcHelp() {
    RequestHelp(HelpContextOf(IDD_BRIGHTCONT));
}

BOOL CBCDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* record = reinterpret_cast<NMTHUMBBUTTON*>(lParam);
    if (!record || record->code != TMBN_NEEDIMAGE || record->idFrom != IDC_BC_SAMPLE)
        return CDialog::OnNotify(wParam, lParam, pResult);
    return AnswerSampleRequest(m_view, IDC_BC_SAMPLE, reinterpret_cast<const RECT*>(record->lParam),
                               [this](const RECT* pRect) { return MakeSample(pRect); });
}

// A block is described rather than made: at a reduction it is as large as most of the photo, and
// its drawing then reads the photo through the curve. Its pixels are those of the block copied out
// and adjusted with xDoEffect.
std::unique_ptr<PViz> CBCDlg::MakeSample(const RECT* pRect) {
    if (pRect) {
        SpreadMaster();
        auto block = std::make_unique<PViz>();
        if (!m_pImage || !VIZ_CBEnhancementBlock(m_pImage, pRect, block.get(), m_anContrast, m_anBright))
            return nullptr;
        return block;
    }
    std::unique_ptr<PViz> block = CopyImageBlock(m_pImage, nullptr);
    if (block)
        xDoEffect(block.get());
    return block;
}

void CBCDlg::SpreadMaster() {
    for (int i = 0; i < 3; ++i) {
        m_anBright[i] = m_anBright[3];
        m_anContrast[i] = m_anContrast[3];
    }
}

int CBCDlg::xDoEffectInto(const PViz* pSource, PViz* pResult) {
    SpreadMaster();
    if (m_anBright[3] == 0 && m_anContrast[3] == 0)
        return pResult->GenerateImageW(pSource, 15, 0, 0);
    return VIZ_CBEnhancement(pSource, pResult, m_anContrast, m_anBright, 0, 0, 0);
}

int CBCDlg::xDoEffect(PViz* pImage) {
    // Testing entry 3 alone is enough, as SpreadMaster would make the others equal to it.
    if (m_anBright[3] == 0 && m_anContrast[3] == 0)
        return TRUE;
    SpreadMaster();
    // In place: the same as adjusting a working copy and copying it back whole, without the copies,
    // and a palette image keeps its adjusted colours.
    return VIZ_CBEnhancement(pImage, pImage, m_anContrast, m_anBright, 0, 0, 0);
}
