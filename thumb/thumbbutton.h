// CThumbButton: an owner-drawn push button, attached to a dialog's control by subclassing, that shows
// one image either fitted to its image area (zoom 0) or zoomed and scrollable, with two zoom buttons
// beside it, drag-scrolling, and in fit mode a marker rectangle for the part another button shows.
// It reports to its view first and then to its parent as WM_NOTIFY (thumb/thumbdefs.h).
//
// In block-image mode the button never holds the whole processed picture: while it paints, it asks
// its parent (TMBN_NEEDIMAGE) for the pixels of just the rectangle it is about to show, and draws
// what it is handed during that call. Its image size then comes from outside (SetImageSize).
//
// Image coordinates are pixels of the full image; client coordinates are the button's own.
#pragma once

#include "thumb/drawthumb.h"
#include "thumb/zoombutton.h"

class CThumbView;

class CThumbButton : public CButton {
    DECLARE_DYNAMIC(CThumbButton)
public:
    explicit CThumbButton(CThumbView* pView = nullptr);
    ~CThumbButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    virtual void EnableBlockImage(BOOL bEnable);
    virtual BOOL IsBlockImageEnabled();
    virtual void EnableDragScroll(BOOL bEnable);
    virtual void EnableZoom(BOOL bEnable);
    virtual void SetCallbackView(CThumbView* pView);
    virtual void SetCursors(LPCTSTR lpszCursor, LPCTSTR lpszZoomCursor, LPCTSTR lpszCursorDown,
                            LPCTSTR lpszZoomCursorDown);
    virtual void SetZoomBitmaps(LPCTSTR lpszZoomInUp, LPCTSTR lpszZoomOutUp, LPCTSTR lpszZoomInDown,
                                LPCTSTR lpszZoomOutDown);
    virtual void SetThumbStyle(DWORD dwStyle);
    virtual DWORD GetThumbStyle();
    virtual void SetImageSize(int cx, int cy);
    virtual void SetClientSize(int cx, int cy, BOOL bRedraw);
    virtual void GetImageRect(LPRECT lpRect, double* pScale);
    virtual void GetPartRect(UINT nPart, LPRECT lpRect);
    virtual void SetMargin(int cx, int cy, BOOL bRedraw);
    virtual void GetMargin(int* pcx, int* pcy);
    virtual void SetGap(int cx, int cy, BOOL bRedraw);
    virtual void GetGap(int* pcx, int* pcy);
    virtual void SetRing(int cx, int cy, BOOL bRedraw);
    virtual void GetRing(int* pcx, int* pcy);
    virtual void SetBkColor(COLORREF clr);
    virtual COLORREF GetBkColor();
    virtual void SetLabelImage(UINT nResourceID);
    virtual void SetBorderColor(COLORREF clr);
    virtual COLORREF GetBorderColor();
    virtual void SetCaptionColors(COLORREF clrFill, COLORREF clrFillSelected, COLORREF clrText);
    virtual void GetCaptionColors(COLORREF* pclrFill, COLORREF* pclrFillSelected, COLORREF* pclrText);
    virtual void SetLabelColors(COLORREF clrText, COLORREF clrTextSelected);
    virtual void GetLabelColors(COLORREF* pclrText, COLORREF* pclrTextSelected);
    virtual void SetSelectColor(COLORREF clr);
    virtual COLORREF GetSelectColor();
    virtual void SetFont(CFont* pFont);
    virtual void SetFontFace(LPCTSTR lpszFace, int nSize);
    virtual CFont* GetFont();
    virtual void SetImage(PViz* pImage, BOOL bCopy, BOOL bRedraw);
    virtual PViz* GetDrawImage();
    virtual void ScrollTo(int x, int y, BOOL bRedraw);
    virtual LPPOINT GetScrollOrigin(LPPOINT lpPoint);
    virtual void SetZoom(int nZoom, int x, int y);
    virtual int GetZoom();
    virtual void SetZoomRange(int nMin, int nMax);
    virtual void GetZoomRange(int* pnMin, int* pnMax);
    virtual void SetMarkerRect(RECT rc, BOOL bRedraw);
    virtual LPRECT GetMarkerRect(LPRECT lpRect);
    virtual void ScrollBy(int dx, int dy, BOOL bRedraw);
    virtual void RecalcScrollLimits();
    virtual void ClientToImage(LPPOINT lpPoint);
    virtual void ClientToImage(LPRECT lpRect);
    virtual void ImageToClient(LPPOINT lpPoint);
    virtual void ImageToClient(LPRECT lpRect);

    // Calls the view first; a non-zero answer ends it there. Otherwise, with bToParent, sends
    // NMTHUMBBUTTON to the parent as WM_NOTIFY and returns its answer (0 without a parent).
    LRESULT Notify(UINT nCode, LPARAM lParam, BOOL bToParent);
    // Inverts the marker's outline (drawing it twice removes it); the window's own DC when pDC is NULL.
    void DrawMarker(CDC* pDC, LPCRECT lprcMarker);
    // The right edge, in client coordinates, of the widest ratio label of the zoom range (0 without
    // a label).
    int LabelRight();
    BOOL CreateZoomButtons();
    void ShowZoomButtons(int nCmdShow);
    void PlaceZoomButtons();
    void OnZoomCommand(UINT nID);

    PViz* m_pImage = nullptr;
    PViz* m_pFitImage = nullptr;
    BOOL m_bOwnImage = FALSE;
    BOOL m_bBlockImage = FALSE;
    int m_nImageWidth = 0, m_nImageHeight = 0;
    CRect m_rcBlock;
    BOOL m_bDragScroll = TRUE;
    BOOL m_bZoomEnabled = TRUE;
    int m_nZoom = 0;
    int m_nZoomMin = -16, m_nZoomMax = 16;
    CPoint m_ptScroll;
    int m_nScrollMaxX = 0, m_nScrollMaxY = 0;
    CPoint m_ptDragAnchor;
    CRect m_rcMarker;
    BOOL m_bDraggingMarker = FALSE;
    CDrawThumb m_draw;
    CZoomButton m_btnZoomIn, m_btnZoomOut;
    CSize m_szZoomIn, m_szZoomOut;
    CThumbView* m_pView = nullptr;
    HCURSOR m_hCursor = nullptr;
    HCURSOR m_hCursorDown = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The part of the image on screen, in image coordinates.
    CRect VisibleRect();
    CRect ImageRect();
    BOOL IsScrollable() const { return m_nScrollMaxX != 0 || m_nScrollMaxY != 0; }
    void RepaintStrip(const CRect& strip);
    // What a press does after the button's own processing: a zoom step, or the start of a drag.
    void BeginPress(UINT nFlags, CPoint point);
    void DragMarker(CPoint p);
    // The part of the image area that shows the focus: the caption's text, framed.
    CRect FocusRect(CDC* pDC);

    // A drag that a press on this button began is under way.
    BOOL m_bDragging = FALSE;
};
