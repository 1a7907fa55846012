// The thumbnail button as a window: painting through its drawing object, the marker, the zoom
// buttons, the mouse and cursors, and its notifications.
//
// While it paints in block-image mode the button asks its parent for the block it is about to show;
// the parent answers inside that call by handing over a new image, which is why setting an image
// only invalidates and never paints.
#include "thumb/thumbbutton.h"

#include "thumb/thumbview.h"

#include <algorithm>
#include <cwchar>

// clang-format off
BEGIN_MESSAGE_MAP(CThumbButton, CButton)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_COMMAND_RANGE(IDC_THUMB_ZOOMIN, IDC_THUMB_ZOOMOUT, OnZoomCommand)
END_MESSAGE_MAP()
// clang-format on

namespace {

// Counts the terminator too, so GetWindowText yields at most 259 characters of caption.
constexpr int kTextChars = 260;
// Side in pixels for a zoom button whose bitmap size is not known.
constexpr int kZoomButtonSide = 13;

// The ratio label of a zoom; empty in fit mode.
void FormatZoomLabel(int zoom, wchar_t (&label)[kTextChars]) {
    label[0] = 0;
    if (zoom != 0 && zoom >= -1)
        wsprintf(label, L"(%d:1)", zoom);
    else if (zoom != 0)
        wsprintf(label, L"(1:%d)", -zoom);
}

} // namespace

void CThumbButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    wchar_t label[kTextChars];
    FormatZoomLabel(m_nZoom, label);
    m_draw.SetLabelText(label);
    wchar_t caption[kTextChars] = {};
    GetWindowText(caption, kTextChars);
    m_draw.SetCaption(caption);

    CPoint origin = m_ptScroll;
    if (m_bBlockImage && m_nZoom != 0) {
        origin = CPoint(0, 0); // the block starts at the visible rectangle's top-left
        CRect visible = VisibleRect();
        if (visible != m_rcBlock || !m_pImage) {
            m_rcBlock = visible;
            Notify(TMBN_NEEDIMAGE, reinterpret_cast<LPARAM>(&m_rcBlock), TRUE);
        }
    } else if (!GetDrawImage()) {
        Notify(TMBN_NEEDIMAGE, 0, TRUE);
    }
    PViz* image = GetDrawImage();
    // A fitted copy already has the size it is shown at; only an image that fits unreduced is
    // magnified by the drawing object's own fit.
    int zoom = m_nZoom;
    if (zoom == 0 && image && m_pImage && image->GetImageWidth() < m_pImage->GetImageWidth())
        zoom = 1;
    m_draw.SetImage(image, origin.x, origin.y, zoom);
    m_draw.SetOwner(m_hWnd);

    switch (lpDIS->itemAction) {
    case ODA_DRAWENTIRE: {
        m_draw.Draw(pDC);
        // Through the paint's own DC, clipped to what is repainted: the window's DC would invert the
        // marker's other parts too, which this paint did not redraw, and so erase them.
        if (!m_rcMarker.IsRectEmpty())
            DrawMarker(pDC, &m_rcMarker);
        if (lpDIS->itemState & ODS_SELECTED)
            m_draw.DrawSelected(pDC, TRUE);
        if (lpDIS->itemState & ODS_FOCUS) {
            const CRect focus = FocusRect(pDC);
            pDC->DrawFocusRect(&focus);
        }
        break;
    }
    case ODA_SELECT:
        m_draw.DrawSelected(pDC, (lpDIS->itemState & ODS_SELECTED) != 0);
        break;
    case ODA_FOCUS: {
        // The focus frame is inverted, so drawing it again as the focus leaves takes it away.
        const CRect focus = FocusRect(pDC);
        pDC->DrawFocusRect(&focus);
        break;
    }
    default:
        break;
    }
}

// As a push button frames its text: around the caption as the drawing object centres it. It stays
// inside the caption's area, which every full paint fills again, so that inverting it never meets
// what an earlier paint left. Without a caption, the label's area serves the same way.
CRect CThumbButton::FocusRect(CDC* pDC) {
    CRect area(0, 0, 0, 0);
    const DWORD style = m_draw.GetStyle();
    if (!(style & THUMB_CAPTION)) {
        if (style & THUMB_LABEL)
            GetPartRect(THUMB_PART_LABEL, &area);
        return area;
    }
    GetPartRect(THUMB_PART_CAPTION, &area);
    const CString caption = m_draw.GetCaption();
    SIZE extent{0, 0};
    HDC dc = pDC->GetSafeHdc();
    HGDIOBJ old = ::SelectObject(dc, m_draw.GetFont()->GetSafeHandle());
    ::GetTextExtentPoint32W(dc, caption, caption.GetLength(), &extent);
    ::SelectObject(dc, old);
    if (caption.IsEmpty() || extent.cx + 4 >= area.Width())
        return area;
    const int left = area.left + (area.Width() - extent.cx) / 2 - 2;
    return CRect(left, area.top, left + extent.cx + 4, area.bottom);
}

int CThumbButton::LabelRight() {
    if (!(m_draw.GetStyle() & THUMB_LABEL))
        return 0;
    CRect area;
    GetPartRect(THUMB_PART_LABEL, &area);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, m_draw.GetFont()->GetSafeHandle());
    int widest = 0;
    // The ends of the range have the most digits.
    for (int zoom : {m_nZoomMin, m_nZoomMax, 1}) {
        wchar_t label[kTextChars];
        FormatZoomLabel(zoom, label);
        SIZE extent{0, 0};
        ::GetTextExtentPoint32W(dc, label, int(wcslen(label)), &extent);
        widest = std::max<int>(widest, extent.cx);
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return area.left + widest;
}

// The marker is kept in image coordinates and mapped here, so the same rectangle gives the same
// outline as long as zoom, scroll position and layout do not change. Erasing by a second call
// depends on that.
void CThumbButton::DrawMarker(CDC* pDC, LPCRECT lprcMarker) {
    if (!lprcMarker || ::IsRectEmpty(lprcMarker))
        return;
    // A DC obtained here is released at the end; one passed in stays with the caller.
    HDC dc = pDC ? pDC->GetSafeHdc() : ::GetDC(m_hWnd);
    if (!dc)
        return;
    CRect r(lprcMarker);
    ImageToClient(&r);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    // R2_NOT ignores the pen's colour, and the null brush below leaves the inside alone. Rectangle
    // leaves out its right and bottom edges, hence the extra 1 on each.
    int oldRop = ::SetROP2(dc, R2_NOT);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::SetROP2(dc, oldRop);
    ::DeleteObject(pen);
    if (!pDC)
        ::ReleaseDC(m_hWnd, dc);
}

LRESULT CThumbButton::Notify(UINT nCode, LPARAM lParam, BOOL bToParent) {
    if (m_pView) {
        if (LRESULT handled = m_pView->TmbBtnCallbackProc(this, nCode, lParam))
            return handled;
    }
    if (!bToParent)
        return 0;
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent)
        return 0;
    // The structure lives on the stack, which works because SendMessage returns only after the
    // parent has handled it. Receivers must copy what they want to keep, including what lParam
    // points to.
    NMTHUMBBUTTON nm{};
    nm.hwndFrom = m_hWnd;
    nm.idFrom = UINT(::GetWindowLongW(m_hWnd, GWL_ID));
    nm.code = nCode;
    nm.lParam = lParam;
    return ::SendMessageW(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Can be called repeatedly: existing buttons are kept and only absent ones are made. Several
// methods call it because a control attached by subclassing gets no WM_CREATE, so OnCreate cannot
// be relied on. Returns FALSE without a window or without THUMB_LABEL.
BOOL CThumbButton::CreateZoomButtons() {
    if (!m_hWnd)
        return FALSE;
    if (m_btnZoomIn.m_hWnd && m_btnZoomOut.m_hWnd)
        return TRUE;
    if (!(m_draw.GetStyle() & THUMB_LABEL))
        return FALSE;
    // Keeps the button's own painting from covering its two children.
    if (!(GetStyle() & WS_CLIPCHILDREN))
        ModifyStyle(0, WS_CLIPCHILDREN);
    for (CSize* size : {&m_szZoomIn, &m_szZoomOut})
        if (size->cx == 0 || size->cy == 0)
            *size = CSize(kZoomButtonSide, kZoomButtonSide);
    // At the image area's corner with the buttons' own sizes; PlaceZoomButtons moves them beside it.
    CRect area;
    GetPartRect(THUMB_PART_IMAGE, &area);
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    // The two IDs are the ends of the command range in the message map, so clicks on these
    // children reach OnZoomCommand.
    if (!m_btnZoomIn.m_hWnd)
        m_btnZoomIn.Create(L"", style, CRect(area.TopLeft(), m_szZoomIn), this, IDC_THUMB_ZOOMIN);
    if (!m_btnZoomOut.m_hWnd)
        m_btnZoomOut.Create(L"", style, CRect(area.TopLeft(), m_szZoomOut), this, IDC_THUMB_ZOOMOUT);
    return TRUE;
}

void CThumbButton::ShowZoomButtons(int nCmdShow) {
    CreateZoomButtons();
    // The whole && expression is the condition: nCmdShow applies only with zooming enabled and
    // THUMB_LABEL set, otherwise the buttons are hidden.
    const int command = m_bZoomEnabled && (m_draw.GetStyle() & THUMB_LABEL) ? nCmdShow : SW_HIDE;
    for (CZoomButton* button : {&m_btnZoomIn, &m_btnZoomOut})
        if (button->m_hWnd)
            button->ShowWindow(command);
}

// Puts both buttons 5 pixels right of the image area, one 10 below its top and the other 10 above
// its bottom. With an area from (20,20) to (220,170) and a height of 13, they go to (225,30) and
// (225,147).
void CThumbButton::PlaceZoomButtons() {
    if (!m_hWnd || !(m_draw.GetStyle() & THUMB_LABEL))
        return;
    CreateZoomButtons();
    CRect area;
    GetPartRect(THUMB_PART_IMAGE, &area);
    CRect in(0, 0, 0, 0);
    if (m_btnZoomIn.m_hWnd) {
        // These are screen coordinates, but only the height is used.
        m_btnZoomIn.GetWindowRect(&in);
        m_btnZoomIn.SetWindowPos(nullptr, area.right + 5, area.top + 10, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_btnZoomOut.m_hWnd)
        m_btnZoomOut.SetWindowPos(nullptr, area.right + 5, area.bottom - 10 - in.Height(), 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CThumbButton::SetZoomBitmaps(LPCTSTR lpszZoomInUp, LPCTSTR lpszZoomOutUp, LPCTSTR lpszZoomInDown,
                                  LPCTSTR lpszZoomOutDown) {
    // Loads the bitmap just to measure it. A null name or a failed load keeps the previous size.
    auto sizeOf = [](LPCTSTR name, CSize* size) {
        if (!name)
            return;
        HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
        HBITMAP bitmap = ::LoadBitmapW(module, name);
        BITMAP info{};
        if (bitmap && ::GetObjectW(bitmap, sizeof info, &info))
            *size = CSize(info.bmWidth, info.bmHeight);
        if (bitmap)
            ::DeleteObject(bitmap);
    };
    sizeOf(lpszZoomInUp, &m_szZoomIn);
    sizeOf(lpszZoomOutUp, &m_szZoomOut);
    // Create, resize, then place: PlaceZoomButtons reads the height of the zoom-in button, so the
    // new size must be set first.
    CreateZoomButtons();
    if (m_btnZoomIn.m_hWnd)
        m_btnZoomIn.SetWindowPos(nullptr, 0, 0, m_szZoomIn.cx, m_szZoomIn.cy, SWP_NOMOVE | SWP_NOZORDER);
    if (m_btnZoomOut.m_hWnd)
        m_btnZoomOut.SetWindowPos(nullptr, 0, 0, m_szZoomOut.cx, m_szZoomOut.cy, SWP_NOMOVE | SWP_NOZORDER);
    PlaceZoomButtons();
    m_btnZoomIn.LoadBitmaps(lpszZoomInUp, lpszZoomInDown, nullptr, nullptr);
    m_btnZoomOut.LoadBitmaps(lpszZoomOutUp, lpszZoomOutDown, nullptr, nullptr);
}

void CThumbButton::SetCursors(LPCTSTR lpszCursor, LPCTSTR lpszZoomCursor, LPCTSTR lpszCursorDown,
                              LPCTSTR lpszZoomCursorDown) {
    HINSTANCE module = AfxGetResourceHandle();
    // A null name clears the handle, and OnSetCursor then falls back. LoadCursor returns shared
    // cursors, so nothing is destroyed when they are replaced.
    m_hCursor = lpszCursor ? ::LoadCursorW(module, lpszCursor) : nullptr;
    m_hCursorDown = lpszCursorDown ? ::LoadCursorW(module, lpszCursorDown) : nullptr;
    m_btnZoomIn.SetCursors(lpszZoomCursor, lpszZoomCursorDown);
    m_btnZoomOut.SetCursors(lpszZoomCursor, lpszZoomCursorDown);
}

int CThumbButton::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateZoomButtons();
    return 0;
}

void CThumbButton::OnSize(UINT nType, int cx, int cy) {
    CButton::OnSize(nType, cx, cy);
    SetClientSize(cx, cy, FALSE);
}

// Never erased: what the drawing object does not paint keeps its pixels, and scrolling does not flash.
BOOL CThumbButton::OnEraseBkgnd(CDC*) {
    return FALSE;
}

BOOL CThumbButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    HCURSOR candidate = ChooseThumbCursor(m_hCursor, m_hCursorDown, message);
    // WM_SETCURSOR carries no position, so it is asked for and converted to client coordinates.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (!ImageRect().PtInRect(point))
        return CButton::OnSetCursor(pWnd, nHitTest, message);
    // In fit mode the marker overrides the choice made from the message: m_hCursor over it,
    // m_hCursorDown elsewhere on the image.
    if (m_nZoom == 0 && !m_rcMarker.IsRectEmpty()) {
        CRect marker = m_rcMarker;
        ImageToClient(&marker);
        candidate = marker.PtInRect(point) ? m_hCursor : m_hCursorDown;
    }
    if (!candidate)
        candidate = m_hCursor;
    if (!candidate)
        return CButton::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(candidate);
    // TRUE ends the processing, so the cursor just set is not replaced.
    return TRUE;
}

void CThumbButton::OnLButtonDown(UINT nFlags, CPoint point) {
    CButton::OnLButtonDown(nFlags, point);
    BeginPress(nFlags, point);
}

// A quick second press arrives as a double-click; it is a press like any other, so that it zooms or
// starts its own drag instead of leaving the drag to a stale anchor.
void CThumbButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CButton::OnLButtonDblClk(nFlags, point);
    BeginPress(nFlags, point);
}

void CThumbButton::BeginPress(UINT nFlags, CPoint point) {
    m_bDraggingMarker = FALSE;
    m_bDragging = FALSE;
    if (m_nZoom != 0) {
        if (nFlags & MK_SHIFT) {
            OnZoomCommand(IDC_THUMB_ZOOMIN);
            return;
        }
        if (nFlags & MK_CONTROL) {
            OnZoomCommand(IDC_THUMB_ZOOMOUT);
            return;
        }
    }
    if (!IsScrollable()) {
        if (m_nZoom != 0 && m_rcMarker.IsRectEmpty())
            return;
        CRect marker = m_rcMarker;
        ImageToClient(&marker);
        if (!marker.PtInRect(point))
            return;
        m_bDraggingMarker = TRUE;
    } else if (!m_bDragScroll || !ImageRect().PtInRect(point)) {
        return;
    }
    SetCapture();
    m_bDragging = TRUE;
    m_ptDragAnchor = point;
    ClientToImage(&m_ptDragAnchor);
}

void CThumbButton::OnMouseMove(UINT nFlags, CPoint point) {
    CButton::OnMouseMove(nFlags, point);
    if (!m_bDragging || !(nFlags & MK_LBUTTON) || !ImageRect().PtInRect(point))
        return;
    CPoint p = point;
    ClientToImage(&p);
    const CPoint d = p - m_ptDragAnchor;
    if (d.x == 0 && d.y == 0)
        return;
    if (IsScrollable()) {
        if (!m_bDragScroll)
            return;
        // The anchor stays: the image point grabbed at button-down stays under the cursor.
        ScrollTo(m_ptScroll.x - d.x, m_ptScroll.y - d.y, TRUE);
        CRect visible = VisibleRect();
        Notify(TMBN_SCROLLED, reinterpret_cast<LPARAM>(&visible), TRUE);
        return;
    }
    if (m_nZoom == 0 && !m_rcMarker.IsRectEmpty() && m_bDraggingMarker)
        DragMarker(p);
}

// Moves the marker with the cursor, pushed back inside the image with its size kept. The bounds are
// the image itself: the image rectangle mapped back at a fractional fit can reach past it.
void CThumbButton::DragMarker(CPoint p) {
    const CRect old = m_rcMarker;
    const CRect bounds(0, 0, m_nImageWidth, m_nImageHeight);
    CRect moved = old;
    moved.OffsetRect(p - m_ptDragAnchor);
    CPoint correction(0, 0);
    if (moved.left < bounds.left)
        correction.x = bounds.left - moved.left;
    else if (moved.right > bounds.right)
        correction.x = bounds.right - moved.Width() - moved.left;
    if (moved.top < bounds.top)
        correction.y = bounds.top - moved.top;
    else if (moved.bottom > bounds.bottom)
        correction.y = bounds.bottom - moved.Height() - moved.top;
    moved.OffsetRect(correction);
    p += correction;
    if (moved == old)
        return;
    m_rcMarker = moved;
    DrawMarker(nullptr, &old);
    DrawMarker(nullptr, &m_rcMarker);
    m_ptDragAnchor = p;
    Notify(TMBN_MARKERMOVED, reinterpret_cast<LPARAM>(&m_rcMarker), TRUE);
}

void CThumbButton::OnLButtonUp(UINT nFlags, CPoint point) {
    CButton::OnLButtonUp(nFlags, point);
    ::ReleaseCapture();
    m_bDraggingMarker = FALSE;
    m_bDragging = FALSE;
}
