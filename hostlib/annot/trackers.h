// The trackers: the framework's rectangle tracker bound to the annotation object it moves and sizes,
// in the window where it is tracked. A tracker refers to its object and window without owning them;
// destroying it detaches it from its object.
#pragma once

#include "hostlib/annot/uao.h"
#include "platform/afx/controls/tracker.h"

class CUAORectTracker : public CRectTracker {
public:
    CUAORectTracker() = default;
    // A copy tracks the same object in the same window.
    CUAORectTracker(const CUAORectTracker& src) = default;
    CUAORectTracker& operator=(const CUAORectTracker& src) = default;
    ~CUAORectTracker() override {
        if (m_pUAO)
            m_pUAO->RemoveTracker(m_pWnd);
        m_pUAO = nullptr;
    }

    // Keeps the rectangle at least the minimum size whichever handle moves.
    void AdjustRect(int nHandle, LPRECT lpRect) override;

    virtual int HitTestHandles(CPoint point);
    virtual int HitTest(CPoint point) const;
    // The hit as the page sees it: inside the selected object counts as its middle.
    virtual int HitTestOnSelected(CPoint point) const;
    virtual void Draw(CDC* pDC) const;
    // Tracks with the left button; on success the object takes the new rectangle.
    virtual BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    virtual BOOL TrackRight(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // Drawing a new object's rectangle: only trackers of kinds that are drawn by dragging do it.
    virtual BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect);
    virtual BOOL SetCursor(CWnd* pWnd, UINT nHitTest);
    // The rectangle grown by the handles' size, the area a redraw must cover.
    virtual CRect InflateRect(CDC* pDC, CRect& rect);

    CWnd* m_pWnd = nullptr;
    CUAO* m_pUAO = nullptr;
    CRect m_rcExtra{0, 0, 0, 0};
};

// Objects whose size follows their content: they move but do not size.
class CUAONonResizeRectTracker : public CUAORectTracker {
public:
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr) override;
    BOOL TrackRight(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr) override;
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) override;
};

class CTextStampTracker : public CUAONonResizeRectTracker {
public:
    BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect) override;
};

class CBmpStampTracker : public CUAORectTracker {
public:
    BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect) override;
};

class CBmpStampTrackerMask : public CUAORectTracker {
public:
    BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect) override;
};

class CStickerTracker : public CUAORectTracker {
public:
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr) override;
    BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect) override;
};

// A line's tracker: its two end points are its handles.
class CLineTracker : public CUAORectTracker {
public:
    CLineTracker() { m_sizeMin = CSize(1, 1); }
    CLineTracker(const CLineTracker& src) = default;
    CLineTracker& operator=(const CLineTracker& src) = default;

    void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override;
    int HitTestHandles(CPoint point) override;
    int HitTest(CPoint point) const override;
    void Draw(CDC* pDC) const override;
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr) override;
    BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect) override;
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) override;
    CRect InflateRect(CDC* pDC, CRect& rect) override;

    CRect m_rcLine{-100, -100, -100, -100};

protected:
    int GetHandleSize(LPCRECT lpRect = nullptr) const override;
};

// Text trackers move their object; the text's own editor takes the clicks inside it.
class CTextTracker : public CUAONonResizeRectTracker {
public:
    ~CTextTracker() override = default;
    void Draw(CDC* pDC) const override;
    BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect) override;
};

class CVTextTracker : public CUAONonResizeRectTracker {
public:
    ~CVTextTracker() override = default;
    void Draw(CDC* pDC) const override;
    BOOL UAOTrackRubberBand(CDC* pDC, CPoint point, BOOL bAllowInvert, CRect* pRect) override;
};
