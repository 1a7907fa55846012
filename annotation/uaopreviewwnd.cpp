// The preview control: its class, its procedure, the copies it takes and how it paints them.
#include "annotation/uaopreviewwnd.h"

#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"

#include <algorithm>
#include <memory>

namespace {

// Room the image stamp leaves for its rulers and labels: 8 pixels right, 30 below (22 when centring).
constexpr int kRulerWidth = 8;
constexpr int kRulerHeight = 30;
constexpr int kCentreHeight = 22;
// Room kept between the height label and the control's edge when the picture has to give way.
constexpr int kLabelMargin = 2;

// Each window of the class gets its object at its first message; the object deletes itself after
// the window's last one.
LRESULT CALLBACK PreviewWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd) {
        pWnd = new CUAOPreviewWnd;
        pWnd->Attach(hWnd);
    }
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// A copy of pSource in member when pSource is of the member's class; the kind code alone could name
// a class the object is not, and assigning through it would read past the object.
template <class T> CUAO* CopyInto(T& member, const CUAO* pSource) {
    if (!pSource->IsKindOf(member.GetRuntimeClass()))
        return nullptr;
    member = *static_cast<const T*>(pSource);
    return &member;
}

// The button face as the image library takes colours: red in bits 16 to 23, blue in 0 to 7.
ULONGLONG FaceAsRgb() {
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    return (static_cast<ULONGLONG>(GetRValue(face)) << 16) | (GetGValue(face) << 8) | GetBValue(face);
}

// The stamp laid over the button face through its mask, fitted into *pnWidth x *pnHeight in out. The
// blocks go back into the stamp; the mask comes back as 8-bit grey.
BOOL ComposeOverFace(CUAOBmpStampWithMask& stamp, PViz& out, int* pnWidth, int* pnHeight) {
    PViz source, copy, mask, canvas;
    if (!source.Attach(stamp.m_hDib))
        return FALSE;
    BOOL bMask = mask.Attach(stamp.m_hMask);
    BOOL bOk = bMask && copy.GenerateImageW(&source, 15, 0, 0);
    if (bOk && mask.GetImageType() != viz::kImage256Greys)
        bOk = mask.ConvertTo256Gray(nullptr, 0, 100);
    const int w = source.GetImageWidth(), h = source.GetImageHeight();
    bOk = bOk && canvas.CreateImage(source.GetImageType(), w, h, 0, nullptr, 0, 0, 15, 0, 0);
    RECT all = {0, 0, w, h};
    bOk = bOk && canvas.FillRect(&all, FaceAsRgb());
    bOk = bOk && copy.CombineImage(&canvas, &mask, nullptr, nullptr, nullptr, 0, 100);
    bOk = bOk && VIZ_RescaleFromVIZ2VIZ(&copy, &out, pnWidth, pnHeight);
    stamp.m_hDib = source.Detach();
    if (bMask)
        stamp.m_hMask = mask.Detach();
    return bOk;
}

// The size in pixels of a stamp's own image, read through an image object lent the block.
SIZE StampImageSize(HGLOBAL& hDib) {
    PViz image;
    if (!image.Attach(hDib))
        return {0, 0};
    SIZE size = {image.GetImageWidth(), image.GetImageHeight()};
    hDib = image.Detach();
    return size;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CUAOPreviewWnd, CWnd)
    ON_MESSAGE(WM_UAOPREVIEW_SETDATA, OnSetData)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
// clang-format on

CUAOPreviewWnd::CUAOPreviewWnd() = default;
CUAOPreviewWnd::~CUAOPreviewWnd() = default;

BOOL CUAOPreviewWnd::RegisterWndClass(HINSTANCE hInstance) {
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = PreviewWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = kPreviewWndClass;
    return ::RegisterClassW(&wc) != 0;
}

void CUAOPreviewWnd::PostNcDestroy() {
    delete this;
}

LRESULT CUAOPreviewWnd::OnSetData(WPARAM, LPARAM lParam) {
    m_pUAO = const_cast<CUAO*>(reinterpret_cast<const CUAO*>(lParam));
    if (m_pUAO)
        TakeCopy(m_pUAO);
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
}

// Kinds with a member are copied; any other object stays the sender's and must outlive the showing.
void CUAOPreviewWnd::TakeCopy(const CUAO* pSource) {
    CUAO* pCopy = nullptr;
    switch (pSource->m_nType) {
    case UAO_KIND_TEXTSTAMP:
        pCopy = CopyInto(m_uaoTextStamp, pSource);
        if (pCopy)
            MeasureTextStamp();
        break;
    case UAO_KIND_BMPSTAMPMASK:
        pCopy = CopyInto(m_uaoStampWithMask, pSource);
        break;
    case UAO_KIND_LINE:
        pCopy = CopyInto(m_uaoLine, pSource);
        break;
    case UAO_KIND_STROKE:
        pCopy = CopyInto(m_uaoStroke, pSource);
        break;
    case UAO_KIND_MARK:
        pCopy = CopyInto(m_uaoMark, pSource);
        break;
    case UAO_KIND_STICKER:
        pCopy = CopyInto(m_uaoSticker, pSource);
        break;
    case UAO_KIND_TEXT:
        pCopy = CopyInto(m_uaoText, pSource);
        break;
    case UAO_KIND_VTEXT:
        pCopy = CopyInto(m_uaoVText, pSource);
        break;
    default:
        break;
    }
    if (pCopy)
        m_pUAO = pCopy;
}

// The text stamp's position becomes the size its display text takes in its own font.
void CUAOPreviewWnd::MeasureTextStamp() {
    CClientDC dc(this);
    CFont font;
    font.CreateFontIndirect(&m_uaoTextStamp.m_lf);
    CFont* pOld = dc.SelectObject(&font);
    CRect rc(0, 0, 0, 0);
    dc.DrawText(m_uaoTextStamp.m_strText, m_uaoTextStamp.m_strText.GetLength(), &rc,
                DT_CALCRECT | DT_NOPREFIX);
    m_uaoTextStamp.m_rcPos = rc;
    m_uaoTextStamp.m_bAutoSize = FALSE;
    dc.SelectObject(pOld);
}

BOOL CUAOPreviewWnd::OnEraseBkgnd(CDC* pDC) {
    CRect box;
    pDC->GetClipBox(&box);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&box, &face);
    return FALSE;
}

void CUAOPreviewWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_pUAO)
        return;
    CRect client;
    GetClientRect(&client);
    if (m_pUAO == &m_uaoStampWithMask)
        PaintImageStamp(dc, client.Width(), client.Height());
    else
        PaintScaled(dc, client.Width(), client.Height());
}

namespace {

// The stamp's picture fitted into *pnWidth x *pnHeight in out, laid over the button face through its
// mask when it has one.
BOOL FitPicture(CUAOBmpStampWithMask& stamp, PViz& out, int* pnWidth, int* pnHeight) {
    return stamp.m_hMask ? ComposeOverFace(stamp, out, pnWidth, pnHeight)
                         : VIZ_RescaleFromDIB2VIZ(&stamp.m_hDib, &out, pnWidth, pnHeight);
}

// The stamp's pixel width and height as the rulers show them, and their extents in the label font.
struct RulerLabels {
    CString strWidth, strHeight;
    CSize width, height;
};

// The layout that follows the fitted size w x h: the picture centred, the rulers beside it, the width
// label centred below it (in a box widened to the label when the picture is narrower) and the height
// label right of it.
void PaintFitted(CDC& dc, HWND hWnd, PViz& picture, int cw, int ch, int w, int h, const RulerLabels& labels) {
    const int x0 = (cw - w - kRulerWidth) / 2, x1 = x0 + w;
    const int y0 = (ch - h - kCentreHeight) / 2, y1 = y0 + h;
    RECT dest = {x0, y0, x1, y1};
    VIZ_DrawImage(dc.GetSafeHdc(), &picture, POINT{0, 0}, hWnd, &dest, 1);
    const POINT rulers[][2] = {
        {{x1 + 2, y0}, {x1 + 8, y0}}, {{x1 + 5, y0}, {x1 + 5, y1}}, {{x1 + 2, y1}, {x1 + 8, y1}},
        {{x0, y1 + 2}, {x0, y1 + 8}}, {{x0, y1 + 5}, {x1, y1 + 5}}, {{x1, y1 + 2}, {x1, y1 + 8}},
    };
    for (const auto& line : rulers) {
        dc.MoveTo(line[0]);
        dc.LineTo(line[1]);
    }
    int nOldMode = dc.SetBkMode(TRANSPARENT);
    CRect widthBox(x0, y1 + 7, x1, y1 + 22);
    if (labels.width.cx > w)
        widthBox.InflateRect((static_cast<int>(labels.width.cx) - w) / 2 + 1, 0);
    dc.DrawText(labels.strWidth, &widthBox, DT_CENTER);
    dc.TextOut(x1 + 8, y0 + std::max(0, h - static_cast<int>(labels.height.cy)) / 2, labels.strHeight);
    dc.SetBkMode(nOldMode);
}

} // namespace

// The picture fitted into the control less the rulers' room, its pixel height on a ruler to the
// right and its pixel width on a ruler below. A picture so wide that the height label would leave the
// control is fitted again into less width, so both labels are always whole: the picture gives way,
// never a label.
void CUAOPreviewWnd::PaintImageStamp(CDC& dc, int cw, int ch) {
    CUAOBmpStampWithMask& stamp = m_uaoStampWithMask;
    if (!stamp.m_hDib)
        return;
    wchar_t face[LCC_TEXT_CHARS] = {};
    LCC_LoadStringFromFile(face, L"LCStatus", L"IDS_SANSSERIFFONT", 0);
    CFont font;
    font.CreateFont(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, 1, 4, 0x20, 2, 0x36, face);
    CFont* pOldFont = dc.SelectObject(&font);
    SIZE size = StampImageSize(stamp.m_hDib);
    RulerLabels labels;
    labels.strWidth.Format(L"%d", static_cast<int>(size.cx));
    labels.strHeight.Format(L"%d", static_cast<int>(size.cy));
    labels.width = dc.GetTextExtent(labels.strWidth);
    labels.height = dc.GetTextExtent(labels.strHeight);

    int w = cw - kRulerWidth, h = ch - kRulerHeight;
    auto picture = std::make_unique<PViz>();
    BOOL bOk = FitPicture(stamp, *picture, &w, &h);
    const int labelRoom = static_cast<int>(labels.height.cx) + kLabelMargin;
    const int narrowed = cw - kRulerWidth - 2 * labelRoom;
    const bool bLabelOutside = (cw + w - kRulerWidth) / 2 + kRulerWidth + labelRoom > cw;
    if (bOk && bLabelOutside && narrowed > 0) {
        w = narrowed, h = ch - kRulerHeight;
        picture = std::make_unique<PViz>();
        bOk = FitPicture(stamp, *picture, &w, &h);
    }
    if (bOk)
        PaintFitted(dc, m_hWnd, *picture, cw, ch, w, h, labels);
    dc.SelectObject(pOldFont);
}

// Any other object at its own size when it fits, reduced to fit otherwise, at the left edge and
// centred vertically.
void CUAOPreviewWnd::PaintScaled(CDC& dc, int cw, int ch) {
    CRect pos = m_pUAO->m_rcPos;
    const int w = pos.Width(), h = pos.Height();
    CRect all;
    all.UnionRect(CRect(0, 0, cw, ch), CRect(0, 0, w, h));
    int nSaved = dc.SaveDC();
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(all.Width(), all.Height());
    dc.SetViewportExt(cw, ch);
    CRect drawn(0, 0, w, h);
    dc.LPtoDP(&drawn);
    dc.SetViewportOrg(0, (ch - drawn.Height()) / 2);
    m_pUAO->Draw(&dc, nullptr);
    dc.RestoreDC(nSaved);
}
