/*
 * Offers eight strengths of automatic enhancement and lets the user pick one. On opening, the
 * frames from the dialog template are measured, one thumbnail is made to fit them, and a variant
 * for each strength is computed from it. Clicks and arrow keys both end in ChooseVariant, which
 * moves the choice frame and empties the sample; the sample view then asks for its picture through
 * OnNotify, and MakeSample enhances a copy of the requested block.
 */
#include "adjust/aedlg.h"

#include "adjust/view_setup.h"
#include "hostlib/image/vizfuncs.h"

#include <algorithm>

namespace {

constexpr int kVariantColumns = 4;
// The choice is marked by a focus-style frame this far outside the variant's black frame.
constexpr int kChoiceGap = 3;
constexpr int kFrameBorder = 1;

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

BEGIN_MESSAGE_MAP(CAEDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAEDlg::CAEDlg(PViz* pImage, CWnd* pParent)
    : CDialog(IDD, pParent), m_arcVariant{}, m_apVariant{}, m_pImage(pImage), m_nVariant(0), m_cxThumb(0),
      m_cyThumb(0) {}

BOOL CAEDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < kVariantCount; ++i) {
        // The frames' control IDs must follow the first one without gaps. A frame that is not
        // found keeps the zero rectangle set by the constructor.
        if (CWnd* pFrame = GetDlgItem(IDC_AE_VARIANT_FIRST + i)) {
            pFrame->GetWindowRect(&m_arcVariant[i]);
            ScreenToClient(&m_arcVariant[i]);
        }
    }
    // The thumbnails fit inside the frames' one-pixel black border, and are centred there whatever
    // size the thumbnail call leaves in m_cxThumb and m_cyThumb.
    m_szVariantBox = {m_arcVariant[1].right - m_arcVariant[1].left - 2 * kFrameBorder,
                      m_arcVariant[1].bottom - m_arcVariant[1].top - 2 * kFrameBorder};
    // Frame 1 stands for the others, so the frames need one common size. A frame 82 pixels wide
    // gives a box of 80, the width MakeVariants asks for.
    m_cxThumb = m_szVariantBox.cx;
    m_cyThumb = m_szVariantBox.cy;
    SetUpThumbView(this, m_view, IDC_AE_ORIGINAL, IDC_AE_SAMPLE, m_pImage, TRUE);
    for (CArrowKeysButton* pButton : {&m_btnOK, &m_btnCancel}) {
        pButton->m_pDialog = this;
        pButton->SubclassDlgItem(pButton == &m_btnOK ? IDOK : IDCANCEL, this);
    }
    MakeVariants();
    return TRUE;
}

void CAEDlg::MakeVariants() {
    if (!m_pImage || m_pImage->IsEmpty())
        return;
    PViz thumb;
    if (!thumb.CreateImage(m_pImage->GetBI(), m_cxThumb, m_cyThumb, m_pImage->GetImageType(), 15, 0, 0))
        return;
    // From here until Attach succeeds the block belongs to this function. The library call gets
    // the handle by address, so the failure path frees whatever handle is there afterwards.
    HGLOBAL hThumb = thumb.Detach();
    if (!VIZ_CreateThumbnailFromVIZ(m_pImage, &hThumb, &m_cxThumb, &m_cyThumb) || !thumb.Attach(hThumb)) {
        if (hThumb)
            GlobalFree(hThumb);
        return;
    }
    VariantImages variants = ComputeVariants(&thumb, VariantRun::Parallel);
    // Ownership moves from the unique pointers to the plain array and ends in FreeVariants. A
    // variant that could not be made is null, and OnPaint skips it.
    for (int i = 0; i < kVariantCount; ++i)
        m_apVariant[i] = variants[size_t(i)].release();
}

// Called from DestroyWindow, OnDestroy and the destructor, so it can run several times for one
// dialog. Clearing the pointers makes later runs delete null, which does nothing.
void CAEDlg::FreeVariants() {
    for (PViz*& variant : m_apVariant) {
        delete variant;
        variant = nullptr;
    }
}

CAEDlg::~CAEDlg() {
    FreeVariants();
}

BOOL CAEDlg::DestroyWindow() {
    FreeVariants();
    return CDialog::DestroyWindow();
}

// A modal dialog is destroyed by the dialog manager, not through DestroyWindow: the variants go
// with the window either way.
void CAEDlg::OnDestroy() {
    FreeVariants();
    CDialog::OnDestroy();
}

void CAEDlg::OnOK() {
    CDialog::OnOK();
}

void CAEDlg::OnCancel() {
    CDialog::OnCancel();
}

RECT CAEDlg::ChoiceFrame(int nVariant) const {
    RECT r = m_arcVariant[nVariant];
    InflateRect(&r, kChoiceGap, kChoiceGap);
    return r;
}

// Each variant is drawn over its whole thumbnail, centred inside its frame's border.
void CAEDlg::OnPaint() {
    CPaintDC dc(this);
    for (int i = 0; i < kVariantCount; ++i) {
        PViz* pVariant = m_apVariant[i];
        if (!pVariant)
            continue;
        int w = pVariant->GetImageWidth(), h = pVariant->GetImageHeight();
        int x = m_arcVariant[i].left + (m_szVariantBox.cx - w) / 2 + kFrameBorder;
        int y = m_arcVariant[i].top + (m_szVariantBox.cy - h) / 2 + kFrameBorder;
        RECT dest{x, y, x + w, y + h};
        VIZ_DrawImage(dc.m_hDC, pVariant, POINT{0, 0}, m_hWnd, &dest, 1);
    }
    // DrawFocusRect inverts pixels, so drawing over an old frame would wipe it out. ChooseVariant
    // therefore has the background erased under both frames before they are painted again.
    RECT choice = ChoiceFrame(m_nVariant);
    dc.DrawFocusRect(&choice);
}

void CAEDlg::ChooseVariant(int nVariant) {
    if (nVariant < 0 || nVariant >= kVariantCount || nVariant == m_nVariant)
        return;
    // The old frame has to be worked out before m_nVariant changes.
    RECT before = ChoiceFrame(m_nVariant), after = ChoiceFrame(nVariant);
    m_nVariant = nVariant;
    InvalidateRect(&before, TRUE);
    InvalidateRect(&after, TRUE);
    m_view.SetImage(IDC_AE_SAMPLE, nullptr, FALSE, TRUE);
}

void CAEDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    for (int i = 0; i < kVariantCount; ++i) {
        if (Contains(m_arcVariant[i], point))
            ChooseVariant(i);
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CAEDlg::StepVariant(UINT nVirtualKey) {
    int step = nVirtualKey == VK_LEFT    ? -1
               : nVirtualKey == VK_RIGHT ? 1
               : nVirtualKey == VK_UP    ? -kVariantColumns
                                         : kVariantColumns;
    // From 2, down gives 6; from 6, down gives 10, cut to 7; from 1, up gives -3, cut to 0. Left
    // from 4 goes to 3, the end of the row above.
    ChooseVariant(std::clamp(m_nVariant + step, 0, kVariantCount - 1));
}

LRESULT CAEDlg::CArrowKeysButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    bool arrow = wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN;
    // Asking for the arrows makes the dialog manager deliver them as WM_KEYDOWN. The button's own
    // flags stay in the answer, as the manager needs them to track the default button.
    if (message == WM_GETDLGCODE)
        return CButton::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS;
    if (message == WM_KEYDOWN && arrow && m_pDialog) {
        m_pDialog->StepVariant(UINT(wParam));
        return 0;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

BOOL CAEDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* record = reinterpret_cast<NMTHUMBBUTTON*>(lParam);
    if (!record || record->code != TMBN_NEEDIMAGE || record->idFrom != IDC_AE_SAMPLE)
        return CDialog::OnNotify(wParam, lParam, pResult);
    return AnswerSampleRequest(m_view, IDC_AE_SAMPLE, reinterpret_cast<const RECT*>(record->lParam),
                               [this](const RECT* pRect) { return MakeSample(pRect); });
}

std::unique_ptr<PViz> CAEDlg::MakeSample(const RECT* pRect) {
    std::unique_ptr<PViz> block;
    if (pRect) {
        RECT enlarged{pRect->left, pRect->top, pRect->right + 1, pRect->bottom + 1};
        block = CopyImageBlock(m_pImage, &enlarged);
    } else {
        block = CopyImageBlock(m_pImage, nullptr);
    }
    if (block)
        ApplyEnhancement(m_pImage, block.get(), m_nVariant);
    return block;
}
