// The thumbnail view: lays both buttons out for the original control's size, chooses the sample's
// zoom from the original's fit scale, and keeps the marker and the sample's scroll position in step.
#include "thumb/thumbview.h"

#include <cmath>

// Lays out both buttons for the original's client size and ties the sample's visible area to the
// original's marker. A new original image passes its size to the sample, then fixes the sample's
// zoom range, zoom and starting marker. After that TmbBtnCallbackProc carries changes both ways:
// sample zooms and scrolls move the marker, and marker moves scroll the sample. SetButtons should
// run before SetImage, because buttons are found through the control ids of their attached
// windows.
IMPLEMENT_DYNAMIC(CThumbView, CObject)

CThumbView::CThumbView() : m_btnOriginal(nullptr), m_btnSample(nullptr) {
    m_btnOriginal.SetCallbackView(this);
    m_btnSample.SetCallbackView(this);
    m_btnSample.EnableBlockImage(TRUE);
}

CThumbView::~CThumbView() = default;

// A button with no window never matches, whatever the id.
BOOL CThumbView::IsButton(const CThumbButton& button, UINT nID) const {
    return button.m_hWnd && UINT(::GetDlgCtrlID(button.m_hWnd)) == nID;
}

void CThumbView::SetButtons(HWND hOriginal, HWND hSample) {
    if (hOriginal) {
        m_btnOriginal.SubclassWindow(hOriginal);
        CRect client(0, 0, 0, 0);
        m_btnOriginal.GetClientRect(&client);
        m_btnOriginal.SetClientSize(client.Width(), client.Height(), TRUE);
        m_btnOriginal.SetZoom(0, 0, 0);
    }
    if (hSample) {
        m_btnSample.SubclassWindow(hSample);
        // The original's size, not the sample's own: both buttons share one layout.
        CRect client(0, 0, 0, 0);
        if (m_btnOriginal.m_hWnd)
            m_btnOriginal.GetClientRect(&client);
        m_btnSample.SetClientSize(client.Width(), client.Height(), TRUE);
        m_btnSample.SetZoom(1, 0, 0);
        MakeRoomForLabel();
    }
}

// The layout puts the ratio label's right edge 15 pixels past a control of the layout's own width,
// which cuts it: the sample's window grows until the widest label of its range is whole, and keeps
// the layout it shares with the original.
void CThumbView::MakeRoomForLabel() {
    if (!m_btnSample.m_hWnd)
        return;
    CRect client, layout, window;
    m_btnSample.GetClientRect(&client);
    const int missing = m_btnSample.LabelRight() - client.Width();
    if (missing <= 0)
        return;
    m_btnSample.GetPartRect(THUMB_PART_WHOLE, &layout);
    m_btnSample.GetWindowRect(&window);
    m_btnSample.SetWindowPos(nullptr, 0, 0, window.Width() + missing, window.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_btnSample.SetClientSize(layout.Width(), layout.Height(), TRUE);
}

void CThumbView::SetImage(UINT nID, PViz* pImage, BOOL bCopy, BOOL bRedraw) {
    CThumbButton* button = GetButton(nID);
    if (!button)
        return;
    button->SetImage(pImage, bCopy, FALSE);
    if (button == &m_btnOriginal) {
        const int width = pImage ? pImage->GetImageWidth() : 0;
        const int height = pImage ? pImage->GetImageHeight() : 0;
        m_btnSample.SetImageSize(width, height);
        if (m_btnSample.GetZoom() != 0) {
            CRect r;
            double s0 = 0.0;
            m_btnOriginal.GetImageRect(&r, &s0);
            if (s0 < -1)
                s0 -= 0.5; // so that the truncation below rounds to the nearest whole reduction
            if (s0 < 16) {
                m_btnSample.SetZoomRange(static_cast<int>(std::trunc(s0)), 16);
            } else {
                m_btnSample.SetZoomRange(1, static_cast<int>(std::trunc(s0)));
                s0 = 1.0;
            }
            MakeRoomForLabel();
            const int z = static_cast<int>(std::trunc(s0));
            m_btnSample.SetZoom(z >= 1 ? 2 * z : z / 2, -1, -1);
            CentreSample(width, height);
            double s1 = 0.0;
            m_btnSample.GetImageRect(&r, &s1);
            if (s0 >= s1)
                m_btnOriginal.SetMarkerRect(CRect(0, 0, 0, 0), TRUE);
            else if (!r.IsRectEmpty())
                m_btnOriginal.SetMarkerRect(SampleBlock(), TRUE);
        }
    }
    if (button->m_hWnd && bRedraw) {
        CRect area;
        button->GetPartRect(THUMB_PART_IMAGE, &area);
        button->InvalidateRect(&area, FALSE);
    }
}

// The zoom's own anchor leaves the sample scrolled from wherever it was; a new original shows the
// middle of the image, whatever the zoom.
void CThumbView::CentreSample(int width, int height) {
    CRect visible;
    m_btnSample.GetImageRect(&visible, nullptr);
    m_btnSample.ClientToImage(&visible);
    m_btnSample.ScrollTo((width - visible.Width()) / 2, (height - visible.Height()) / 2, FALSE);
}

// What the sample shows, within the image: at a reduction the last screen pixel can stand for
// columns past the image's edge, which the marker does not outline.
CRect CThumbView::SampleBlock() {
    CRect visible;
    m_btnSample.GetImageRect(&visible, nullptr);
    m_btnSample.ClientToImage(&visible);
    return ClipToSample(visible);
}

CRect CThumbView::ClipToSample(const RECT& rc) {
    CRect clipped;
    clipped.IntersectRect(&rc, CRect(0, 0, m_btnSample.m_nImageWidth, m_btnSample.m_nImageHeight));
    return clipped;
}

void CThumbView::EnableBlockImage(UINT nID, BOOL bEnable) {
    if (CThumbButton* button = GetButton(nID))
        button->EnableBlockImage(bEnable);
}

void CThumbView::LetSampleFitInWindow(BOOL) {
    m_btnOriginal.SetMarkerRect(CRect(0, 0, 0, 0), TRUE);
    m_btnSample.SetZoom(0, 0, 0);
}

CThumbButton* CThumbView::GetButton(UINT nID) {
    if (IsButton(m_btnOriginal, nID))
        return &m_btnOriginal;
    if (IsButton(m_btnSample, nID))
        return &m_btnSample;
    return nullptr;
}

LRESULT CThumbView::TmbBtnCallbackProc(CThumbButton* pButton, UINT nCode, LPARAM lParam) {
    if (!pButton || !lParam || !pButton->m_hWnd)
        return 0;
    const UINT id = UINT(::GetDlgCtrlID(pButton->m_hWnd));
    const RECT& rc = *reinterpret_cast<const RECT*>(lParam);
    switch (nCode) {
    case TMBN_ZOOMCHANGED:
    case TMBN_SCROLLED:
        if (!IsButton(m_btnSample, id))
            return 0;
        m_btnOriginal.SetMarkerRect(ClipToSample(rc), TRUE);
        return 1;
    case TMBN_MARKERMOVED:
        if (!IsButton(m_btnOriginal, id))
            return 0;
        m_btnSample.ScrollTo(rc.left, rc.top, TRUE);
        return 1;
    default:
        return 0;
    }
}
