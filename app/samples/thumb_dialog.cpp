#include "app/samples/thumb_dialog.h"

#include "app/base/host_resources.h"
#include "app/samples/thumb_photo.h"
#include "hostlib/image/vizfuncs.h"

namespace host {
namespace {

constexpr DWORD kChild = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// The sample is wider than the original by the column of its zoom buttons and zoom label, as in the
// module's adjustment dialogs: the view lays its image area out at the original's size.
const user::DialogItem kItems[] = {
    {IDC_THUMB_ORIGINAL, L"Button", L"Original", kChild | BS_OWNERDRAW, 0, 7, 7, 160, 118},
    {IDC_THUMB_SAMPLE, L"Button", L"Sample", kChild | BS_OWNERDRAW, 0, 175, 7, 186, 118},
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 256, 132, 50, 14},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 311, 132, 50, 14},
};

// The adjustment the sample shows: a little more contrast and light.
constexpr int kContrast[4] = {25, 25, 25, 25};
constexpr int kBrightness[4] = {10, 10, 10, 10};

} // namespace

const user::DialogTemplate& CThumbSampleDialog::Template() {
    static const user::DialogTemplate t = [] {
        user::DialogTemplate d;
        d.caption = L"Thumbnail View";
        d.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        d.x = 20;
        d.y = 20;
        d.cx = 368;
        d.cy = 153;
        d.fontFace = L"MS Sans Serif";
        d.pointSize = 8;
        d.items = kItems;
        return d;
    }();
    return t;
}

CThumbSampleDialog::CThumbSampleDialog(CWnd* pParent, PViz* pImage) : m_pImage(pImage) {
    InitModalIndirect(&Template(), pParent);
}

CThumbSampleDialog::~CThumbSampleDialog() = default;

// In the order the adjustment dialogs use: buttons, block mode, the original (borrowed here, since
// the dialog keeps the image alive), an empty sample, then cursors and zoom bitmaps.
BOOL CThumbSampleDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_pImage) {
        m_photo = GeneratePhoto(kSamplePhotoWidth, kSamplePhotoHeight);
        m_pImage = m_photo.get();
    }
    HWND original = ::GetDlgItem(m_hWnd, IDC_THUMB_ORIGINAL), sample = ::GetDlgItem(m_hWnd, IDC_THUMB_SAMPLE);
    if (!original || !sample || !m_pImage)
        return TRUE;
    m_view.SetButtons(original, sample);
    m_view.EnableBlockImage(IDC_THUMB_SAMPLE, TRUE);
    m_view.SetImage(IDC_THUMB_ORIGINAL, m_pImage, FALSE, TRUE);
    m_view.SetImage(IDC_THUMB_SAMPLE, nullptr, FALSE, TRUE);
    if (CThumbButton* button = m_view.GetButton(IDC_THUMB_ORIGINAL))
        button->SetCursors(MAKEINTRESOURCEW(IDC_ZOOM), MAKEINTRESOURCEW(IDC_HAND_DRAG),
                           MAKEINTRESOURCEW(IDC_HAND_DRAG), nullptr);
    if (CThumbButton* button = m_view.GetButton(IDC_THUMB_SAMPLE)) {
        button->SetCursors(MAKEINTRESOURCEW(IDC_ZOOM), MAKEINTRESOURCEW(IDC_HAND_DRAG), nullptr, nullptr);
        button->SetZoomBitmaps(MAKEINTRESOURCEW(2016), MAKEINTRESOURCEW(2014), MAKEINTRESOURCEW(2017),
                               MAKEINTRESOURCEW(2015));
    }
    return TRUE;
}

BOOL CThumbSampleDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* nm = reinterpret_cast<const NMTHUMBBUTTON*>(lParam);
    if (nm->idFrom == IDC_THUMB_SAMPLE && nm->code == TMBN_NEEDIMAGE) {
        AnswerBlock(reinterpret_cast<const RECT*>(nm->lParam));
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Only the block on screen is cut out and processed; the button draws it in the pass that asked.
void CThumbSampleDialog::AnswerBlock(const RECT* pBlock) {
    ++m_nBlockRequests;
    if (!pBlock) { // fitted: the button makes its own reduced copy of the whole image
        m_view.SetImage(IDC_THUMB_SAMPLE, m_pImage, FALSE, FALSE);
        return;
    }
    CRect want(pBlock);
    want &= CRect(0, 0, m_pImage->GetImageWidth(), m_pImage->GetImageHeight());
    m_rcLastBlock = want;
    auto cut = std::make_unique<PViz>();
    auto block = std::make_unique<PViz>();
    if (want.IsRectEmpty() ||
        !cut->CreateImage(m_pImage->GetBI(), want.Width(), want.Height(), 11, 15, 0, 0) ||
        !cut->CopyRect(m_pImage, nullptr, &want, 0) ||
        !VIZ_CBEnhancement(cut.get(), block.get(), kContrast, kBrightness, 0, 0, 0))
        return;
    m_view.SetImage(IDC_THUMB_SAMPLE, block.get(), FALSE, FALSE);
    m_block = std::move(block); // the previous block goes only once the button holds the new one
}

} // namespace host
