/*
 * Turns a point picked on a colour wheel into three tint values and previews them. OnInitDialog
 * places the wheel, whose bitmap has its grey background replaced by the dialog's face colour.
 * Pressing and dragging move m_ptMarker; the release converts it into m_nRed, m_nGreen and m_nBlue
 * and empties the sample, which then asks for a new picture through OnNotify and MakeSample. If
 * the wheel cannot be loaded, m_pWheelDib stays null, the mouse handlers ignore the wheel and the
 * tint stays 0.
 */
#include "adjust/coloradj.h"

#include "adjust/samples.h"
#include "adjust/view_setup.h"
#include "adjust/wheel_tint.h"
#include "frame/dialog_texts.h"
#include "frame/help.h"
#include "frame/module.h"
#include "hostlib/image/vizfuncs.h"

namespace {

constexpr DialogTextKey kTexts[] = {
    {IDOK, L"IDSOK"},
    {IDCANCEL, L"IDSCANCEL"},
    {IDC_CA_ORIGINAL, L"IDS_ORIGINAL"},
    {IDC_CA_SAMPLE, L"IDS_SAMPLE_PICTURE"},
};

constexpr short kWheelRadius = 42;
constexpr UINT kWheelCursor = 248;
constexpr DWORD kWheelBackground = 0xC0C0C0;

// The system colour as the image library's 0x00RRGGBB.
ULONGLONG RgbOf(COLORREF colour) {
    // A COLORREF has red in its lowest byte, so 0x00C8D0D4, with red 0xD4, becomes 0xD4D0C8.
    return (ULONGLONG(GetRValue(colour)) << 16) | (ULONGLONG(GetGValue(colour)) << 8) | GetBValue(colour);
}

// The wheel's grey background turned into the dialog's face colour; the composite's block, or NULL.
HGLOBAL CompositeOnFace(PViz& wheel) {
    PViz mask, result;
    if (!result.CreateImage(wheel.GetImageType(), wheel.GetImageWidth(), wheel.GetImageHeight(), 0, nullptr,
                            0, 0, 15, 0, 0))
        return nullptr;
    // The face colour is laid down first. The wheel is then combined over it through a mask made
    // from the grey, so the face colour shows where the grey was. The caller owns the detached
    // block.
    result.FillRect(nullptr, RgbOf(GetSysColor(COLOR_BTNFACE)));
    if (!wheel.GenerateImageMask(&mask, 0, kWheelBackground) ||
        !result.CombineImage(&wheel, &mask, nullptr, nullptr, nullptr, 0, 100))
        return nullptr;
    return result.Detach();
}

HCURSOR LoadModuleCursor(UINT nID) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(nID), RT_GROUP_CURSOR);
    // LoadCursorW returns a shared cursor, so nothing here has to destroy it.
    return LoadCursorW(module, MAKEINTRESOURCEW(nID));
}

} // namespace

void DrawWheelMarker(CDC* pDC, POINT point) {
    int x = point.x, y = point.y;
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CGdiObject* pOldPen = pDC->SelectStockObject(WHITE_PEN);
    int nOldRop = pDC->SetROP2(R2_XORPEN);
    // LineTo leaves out its end point and Ellipse its right and bottom edges, hence the extra 1:
    // the lines cover -9 to 9 and the ring -6 to 6 around the point. Where the two lines cross,
    // the pixel is inverted twice and keeps its colour.
    pDC->MoveTo(x - 9, y);
    pDC->LineTo(x + 10, y);
    pDC->MoveTo(x, y - 9);
    pDC->LineTo(x, y + 10);
    pDC->Ellipse(x - 6, y - 6, x + 7, y + 7);
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

BEGIN_MESSAGE_MAP(CColorAdj, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
ON_COMMAND(ID_HELP_COMMAND, OnLcHelp)
END_MESSAGE_MAP()

CColorAdj::CColorAdj(PViz* pImage, CWnd* pParent)
    : CDialog(IDD, pParent), m_nRed(0), m_nGreen(0), m_nBlue(0), m_pImage(pImage), m_rcWheel{}, m_ptCenter{},
      m_nRadius(0), m_ptMarker{}, m_hWheelCursor(nullptr), m_bDragging(FALSE), m_bWheelCursor(FALSE),
      m_pWheelDib(nullptr) {}

CColorAdj::~CColorAdj() {
    delete m_pWheelDib;
}

void CColorAdj::SetImage(PViz* pImage) {
    m_pImage = pImage;
}

BOOL CColorAdj::ClrWheelHitTest(CPoint point) {
    return WheelHitTest(m_ptCenter, m_nRadius, point);
}

BOOL CColorAdj::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDialogTexts(this, kTextSection, kTexts, L"IDS_COLORADJTITLE");
    if (CWnd* pFrame = GetDlgItem(IDC_WHEEL_FRAME)) {
        pFrame->GetWindowRect(&m_rcWheel);
        ScreenToClient(&m_rcWheel);
    }
    // Needs the frame's rectangle from above: its top left corner places the wheel, while the
    // bitmap sets the size.
    LoadWheel();
    SetUpThumbView(this, m_view, IDC_CA_ORIGINAL, IDC_CA_SAMPLE, m_pImage, TRUE);
    m_hWheelCursor = LoadModuleCursor(kWheelCursor);
    m_nRed = m_nGreen = m_nBlue = 0;
    m_bDragging = m_bWheelCursor = FALSE;
    return TRUE;
}

void CColorAdj::LoadWheel() {
    if (!g_hAnoSetInstance)
        return;
    auto dib = std::make_unique<CDib>(g_hAnoSetInstance, IDR_COLORWHEEL);
    if (!dib->GetHandle())
        return;
    // The wheel image borrows the bitmap's block while the composite is made; the bitmap keeps
    // owning it and releases it when it takes the composite, so each block is freed once.
    PViz wheel;
    if (!wheel.Attach(dib->GetHandle()))
        return;
    HGLOBAL composite = CompositeOnFace(wheel);
    wheel.Detach();
    if (!composite || !dib->Load(composite)) {
        if (composite)
            GlobalFree(composite);
        return;
    }
    // The members change only now that the loading has succeeded, so a non-null m_pWheelDib also
    // means that the centre, the radius and the marker are set.
    m_pWheelDib = dib.release();
    m_rcWheel.right = m_rcWheel.left + m_pWheelDib->Width();
    m_rcWheel.bottom = m_rcWheel.top + m_pWheelDib->Height();
    m_ptCenter = {m_rcWheel.left + m_pWheelDib->Width() / 2, m_rcWheel.top + m_pWheelDib->Height() / 2};
    m_nRadius = kWheelRadius;
    m_ptMarker = m_ptCenter;
}

void CColorAdj::OnPaint() {
    CPaintDC dc(this);
    if (!m_pWheelDib)
        return;
    HGLOBAL hDib = m_pWheelDib->GetHandle();
    // The bitmap is drawn over the old marker, so the marker is drawn once per paint and need not
    // be inverted away first.
    VIZ_DrawDib(dc.m_hDC, &hDib, POINT{0, 0}, m_hWnd, &m_rcWheel, 1);
    DrawWheelMarker(&dc, m_ptMarker);
}

void CColorAdj::RepaintWheel() {
    // The background is not erased, as the bitmap fills the rectangle and erasing first would
    // flicker. UpdateWindow paints at once so that the marker keeps up with the mouse.
    InvalidateRect(&m_rcWheel, FALSE);
    UpdateWindow();
}

void CColorAdj::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_pWheelDib && ClrWheelHitTest(point)) {
        m_ptMarker = point;
        m_bDragging = TRUE;
        // The capture brings the moves and the release here even when the mouse leaves the window.
        SetCapture();
        RepaintWheel();
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CColorAdj::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_pWheelDib && ClrWheelHitTest(point)) {
        if (!m_bWheelCursor && m_hWheelCursor) {
            SetClassCursor(m_hWheelCursor);
            m_bWheelCursor = TRUE;
        }
        if (m_bDragging) {
            // Outside the wheel the marker stays at the last point seen inside, and that point is
            // what OnLButtonUp converts.
            m_ptMarker = point;
            RepaintWheel();
        }
    } else if (m_bWheelCursor) {
        SetClassCursor(LoadCursorW(nullptr, IDC_ARROW));
        m_bWheelCursor = FALSE;
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CColorAdj::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bDragging) {
        ReleaseCapture();
        m_bDragging = FALSE;
        WheelPointToTint(short(m_ptCenter.x), short(m_ptCenter.y), m_nRadius, short(m_ptMarker.x),
                         short(m_ptMarker.y), &m_nRed, &m_nGreen, &m_nBlue);
        m_view.SetImage(IDC_CA_SAMPLE, nullptr, FALSE, TRUE);
    }
    CDialog::OnLButtonUp(nFlags, point);
}

void CColorAdj::SetClassCursor(HCURSOR hCursor) {
    // Windows sets the class cursor again as the mouse moves, so a plain SetCursor would not last.
    SetClassLongPtrW(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(hCursor));
}

// The dialog class is shared by every dialog: the wheel cursor never outlives this one.
void CColorAdj::OnDestroy() {
    if (m_bWheelCursor) {
        SetClassCursor(LoadCursorW(nullptr, IDC_ARROW));
        m_bWheelCursor = FALSE;
    }
    CDialog::OnDestroy();
}

void CColorAdj::OnLcHelp() {
    RequestHelp(HelpContextOf(IDD_COLORADJ));
}

BOOL CColorAdj::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* record = reinterpret_cast<NMTHUMBBUTTON*>(lParam);
    if (!record || record->code != TMBN_NEEDIMAGE || record->idFrom != IDC_CA_SAMPLE)
        return CDialog::OnNotify(wParam, lParam, pResult);
    return AnswerSampleRequest(m_view, IDC_CA_SAMPLE, reinterpret_cast<const RECT*>(record->lParam),
                               [this](const RECT* pRect) { return MakeSample(pRect); });
}

std::unique_ptr<PViz> CColorAdj::MakeSample(const RECT* pRect) {
    std::unique_ptr<PViz> block = CopyImageBlock(m_pImage, pRect);
    if (block && !ApplyTint(block.get(), m_nRed, m_nGreen, m_nBlue))
        return nullptr;
    return block;
}
