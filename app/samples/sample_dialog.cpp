// The sample dialog's behaviour: data exchange, the scroll bar driving the count, the list view's
// selection shown below it, the owner-drawn swatch and the help button.
#include "app/samples/sample_dialog.h"

namespace host {

namespace {

constexpr int kCountMax = 20;
const wchar_t* const kStampNames[] = {L"Approved", L"Paid", L"Draft", L"Copy", L"Urgent", L"Void"};
const wchar_t* const kChoices[] = {L"Fit", L"Actual size", L"Zoom 2:1"};

} // namespace

void CSwatchButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    const int saved = dc->SaveDC(); // FillSolidRect leaves its colour as the background colour
    CRect rect(lpDIS->rcItem);
    bool pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    dc->DrawEdge(&rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    // The face between the edge and the swatch is painted each time, so that a focus frame drawn
    // there goes when the focus leaves.
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    CRect swatch = rect;
    swatch.DeflateRect(3, 3);
    dc->FillSolidRect(&swatch, m_color);
    dc->Draw3dRect(&swatch, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    if (lpDIS->itemState & ODS_FOCUS) {
        CRect focus = rect;
        focus.DeflateRect(1, 1);
        dc->DrawFocusRect(&focus);
    }
    dc->RestoreDC(saved);
}

// clang-format off
BEGIN_MESSAGE_MAP(CSampleDialog, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_SAMPLE_HELP, OnHelp)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SAMPLE_LIST_VIEW, OnItemChanged)
END_MESSAGE_MAP()
// clang-format on

CSampleDialog::CSampleDialog(CWnd* pParent) {
    InitModalIndirect(&Template(), pParent);
}

void CSampleDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_SAMPLE_SWATCH, m_swatch);
    DDX_Control(pDX, IDC_SAMPLE_LIST_VIEW, m_list);
    DDX_Control(pDX, IDC_SAMPLE_SCROLL, m_scroll);
    DDX_Text(pDX, IDC_SAMPLE_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, 32);
    DDX_Text(pDX, IDC_SAMPLE_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 0, kCountMax);
    DDX_Check(pDX, IDC_SAMPLE_ENABLED, m_bEnabled);
    DDX_CBIndex(pDX, IDC_SAMPLE_COMBO, m_nChoice);
}

// The lists are filled before the first exchange, so that the combo box's index has items to select.
BOOL CSampleDialog::OnInitDialog() {
    FillLists();
    CDialog::OnInitDialog();
    m_scroll.SetScrollRange(0, kCountMax, FALSE);
    m_scroll.SetScrollPos(m_nCount);
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

// The stamp icons come from the module through the resource chain; the application icon stands in
// when the module is not loaded.
void CSampleDialog::FillLists() {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SAMPLE_COMBO))) {
        for (const wchar_t* choice : kChoices)
            combo->AddString(choice);
    }
    if (auto* listBox = static_cast<CListBox*>(GetDlgItem(IDC_SAMPLE_LIST_BOX))) {
        for (const wchar_t* name : kStampNames)
            listBox->AddString(name);
        listBox->SetCurSel(2);
    }
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_SAMPLE_LIST_VIEW));
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
    HICON text = AfxGetApp() ? AfxGetApp()->LoadIcon(1006) : nullptr;
    HICON image = AfxGetApp() ? AfxGetApp()->LoadIcon(1007) : nullptr;
    HICON fallback = ::LoadIconW(nullptr, IDI_APPLICATION);
    m_images.Add(text ? text : fallback);
    m_images.Add(image ? image : fallback);
    list->SetImageList(&m_images, LVSIL_SMALL);
    for (int i = 0; i < static_cast<int>(std::size(kStampNames)); ++i)
        list->InsertItem(i, kStampNames[i], i % 2);
    if (CStatic* icon = static_cast<CStatic*>(GetDlgItem(IDC_SAMPLE_ICON)))
        icon->SetIcon(text ? text : fallback);
    for (HICON h : {text, image})
        if (h)
            ::DestroyIcon(h);
}

void CSampleDialog::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar != &m_scroll) {
        CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    int pos = m_scroll.GetScrollPos();
    switch (nSBCode) {
    case SB_LINELEFT:
        --pos;
        break;
    case SB_LINERIGHT:
        ++pos;
        break;
    case SB_PAGELEFT:
        pos -= 5;
        break;
    case SB_PAGERIGHT:
        pos += 5;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = static_cast<int>(nPos);
        break;
    default:
        return;
    }
    pos = pos < 0 ? 0 : pos > kCountMax ? kCountMax : pos;
    m_scroll.SetScrollPos(pos);
    SetDlgItemInt(IDC_SAMPLE_COUNT, static_cast<UINT>(pos));
}

void CSampleDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kSampleHelpContext, HELP_CONTEXT);
}

void CSampleDialog::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* change = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
        !(change->uOldState & LVIS_SELECTED)) {
        m_strSelection = L"Selected: " + m_list.GetItemText(change->iItem, 0);
        SetDlgItemText(IDC_SAMPLE_SELECTION, m_strSelection);
    }
    *pResult = 0;
}

} // namespace host
