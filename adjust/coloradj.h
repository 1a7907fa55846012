// CColorAdj: the "Color Adjustment" dialog. The user picks a colour cast on a colour wheel: the
// direction from the centre gives the hue, the distance the strength. The picked point becomes
// three tint values (-100 to 100) that the "Sample" button previews, computed for just its visible
// block. The image given to the dialog is never changed; after OK the caller reads the three values
// and applies them with the image library's tint, as the preview does.
#pragma once

#include "hostlib/image/cdib.h"
#include "hostlib/image/pviz.h"
#include "platform/afx/afx.h"
#include "resources/resource_ids.h"
#include "thumb/thumbview.h"

#include <memory>

class AFX_EXT_CLASS CColorAdj : public CDialog {
public:
    CColorAdj(PViz* pImage, CWnd* pParent);
    ~CColorAdj() override;

    // Replaces the image to adjust; to be called before the dialog runs.
    void SetImage(PViz* pImage);
    // The preview of a block of the image (the whole image for NULL), as the sample shows it.
    std::unique_ptr<PViz> MakeSample(const RECT* pRect);

    enum { IDD = IDD_COLORADJ };
    short m_nRed;
    short m_nGreen;
    short m_nBlue;
    PViz* m_pImage;
    RECT m_rcWheel;
    CThumbView m_view;
    POINT m_ptCenter;
    short m_nRadius;
    POINT m_ptMarker;
    HCURSOR m_hWheelCursor;
    BOOL m_bDragging;
    BOOL m_bWheelCursor;
    CDib* m_pWheelDib;

protected:
    BOOL ClrWheelHitTest(CPoint point);
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnLcHelp();
    DECLARE_MESSAGE_MAP()

private:
    void LoadWheel();
    void SetClassCursor(HCURSOR hCursor);
    void RepaintWheel();
};

// The marker at the picked point: a cross and a ring drawn with R2_XORPEN in white, so drawing it
// twice restores the pixels. The DC's raster operation, pen and brush come back.
void DrawWheelMarker(CDC* pDC, POINT point);
