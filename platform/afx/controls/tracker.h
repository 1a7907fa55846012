// CRectTracker: a rectangle with resize handles that the user can move and size. The fields, their
// defaults and the order of the virtual members are the framework's, since derived trackers of the
// annotation library override them.
#pragma once

#include "platform/afx/window/wnd.h"

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle);

    UINT m_nStyle;
    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize;

    // Draws the border and handles as the style asks.
    void Draw(CDC* pDC) const;
    // The rectangle including the handles drawn outside it.
    void GetTrueRect(LPRECT lpTrueRect) const;
    // Sets the resize cursor for the handle under the mouse; FALSE when it is not over the tracker.
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    // Follows the mouse with the capture until the button is released (TRUE, m_rect changed) or
    // Escape or another button cancels (FALSE, m_rect as before).
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    int HitTest(CPoint point) const;
    // The hit as it acts on a rectangle whose sides were swapped by inversion.
    int NormalizeHit(int nHandle) const;

    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    virtual UINT GetHandleMask() const;

    virtual ~CRectTracker();

    BOOL m_bAllowInvert;

protected:
    CRect m_rectLast;
    CSize m_sizeLast;
    BOOL m_bErase;
    BOOL m_bFinalErase;

    virtual int GetHandleSize(LPCRECT lpRect = nullptr) const;

    void Construct();
    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);
    void GetModifyPointers(int nHandle, int** ppx, int** ppy, int* px, int* py);
};
