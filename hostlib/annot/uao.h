// The annotation objects: CUAO and the kinds laid over a page. The classes are shared by the module
// and the annotation library; the small members both sides rely on (constructors, copies, accessors
// and the default virtual behaviour) are defined inline here, so that either side builds them the
// same way without the library ever including a module header. Drawing and persistence are the
// library's, in its own source files.
#pragma once

#include "platform/afx/afx.h"

class CDC;
class CWnd;
class PViz;
class CUAORectTracker;

// Kind codes carried in m_nType; code receiving a CUAO* dispatches on them.
enum UAOKind {
    UAO_KIND_NONE = 0,
    UAO_KIND_MARK = 1,
    UAO_KIND_STICKER = 2,
    UAO_KIND_TEXT = 3,
    UAO_KIND_LINE = 4,
    UAO_KIND_STROKE = 5,
    UAO_KIND_TEXTSTAMP = 6,
    UAO_KIND_BMPSTAMP = 7, // the image stamp without mask; no other class uses 7
    UAO_KIND_TEXTHIGHLIGHT = 8,
    UAO_KIND_BOOKMARK = 9,
    UAO_KIND_BMPSTAMPMASK = 10,
    UAO_KIND_VTEXT = 11,
};

class CUAO : public CObject {
    DECLARE_DYNAMIC(CUAO)
public:
    CUAO() = default;
    // Rectangles start empty and everything, the kind included, comes over through operator=.
    CUAO(const CUAO& src) : CObject(), m_rcPos(0, 0, 0, 0), m_rcAux(0, 0, 0, 0) { CUAO::operator=(src); }
    // Copies every field the base holds; a tracker stays with the object it was made for.
    CUAO& operator=(const CUAO& src);
    ~CUAO() override = default;

    virtual BOOL HasTextEdit() { return FALSE; }
    virtual void SetPos(LPRECT lpRect) { m_rcPos = *lpRect; }
    virtual CUAORectTracker* MakeTracker(CWnd* pWnd);
    virtual void RemoveTracker(CWnd*) {}
    virtual void ToEdit(CDC*) {}
    virtual void CreateTextEdit(CDC*) {}
    virtual BOOL IsEmpty() { return m_bEmpty; }
    virtual void Draw(CDC*, PViz*) {}
    virtual PViz* DrawToMask(int, PViz*) { return nullptr; }
    virtual BOOL Find(const wchar_t*, int) { return FALSE; }
    virtual BOOL AskCapability(int) { return FALSE; }
    virtual CRect GetPos() { return m_rcPos; }

    CRect m_rcPos{-100, -100, -100, -100};
    CRect m_rcAux{0, 0, 0, 0};
    int m_nAttr1 = 2; // pen width in pixels for lines, strokes and frames
    int m_nAttr2 = 0;
    int m_nAttr3 = 1;
    COLORREF m_crColor = RGB(255, 0, 0);
    // Zero rather than indeterminate, so that copying a fresh object reads no undefined value.
    COLORREF m_crText = 0;
    LOGFONTW m_lf{};
    int m_nType = UAO_KIND_NONE;
    BOOL m_bEmpty = FALSE;
};

// Marks, text highlights and bookmarks differ from the base only in colour and kind.
class CUAOMark : public CUAO {
    DECLARE_DYNAMIC(CUAOMark)
public:
    CUAOMark() {
        m_crColor = RGB(255, 255, 0);
        m_nType = UAO_KIND_MARK;
    }
    CUAOMark(const CUAOMark& src) : CUAO(src) {}
    CUAOMark& operator=(const CUAOMark& src) {
        CUAO::operator=(src);
        return *this;
    }
    void Draw(CDC* pDC, PViz* pImage) override;
    PViz* DrawToMask(int, PViz*) override { return nullptr; }
    BOOL AskCapability(int) override { return FALSE; }
};

class CUAOTextHighlight : public CUAO {
    DECLARE_DYNAMIC(CUAOTextHighlight)
public:
    CUAOTextHighlight() {
        m_crColor = RGB(255, 255, 0);
        m_nType = UAO_KIND_TEXTHIGHLIGHT;
    }
    CUAOTextHighlight(const CUAOTextHighlight& src) : CUAO(src) {}
    CUAOTextHighlight& operator=(const CUAOTextHighlight& src) {
        CUAO::operator=(src);
        m_nType = src.m_nType;
        return *this;
    }
};

class CUAOBookMark : public CUAO {
    DECLARE_DYNAMIC(CUAOBookMark)
public:
    CUAOBookMark() {
        m_crColor = RGB(255, 255, 0);
        m_nType = UAO_KIND_BOOKMARK;
    }
    CUAOBookMark(const CUAOBookMark& src) : CUAO(src) {}
    CUAOBookMark& operator=(const CUAOBookMark& src) {
        CUAO::operator=(src);
        m_nType = src.m_nType;
        return *this;
    }
};

class CUAOLine : public CUAO {
    DECLARE_DYNAMIC(CUAOLine)
public:
    CUAOLine() { m_nType = UAO_KIND_LINE; }
    CUAOLine(const CUAOLine& src) : CUAO(src), m_nLineAttr(src.m_nLineAttr) {}
    CUAOLine& operator=(const CUAOLine& src) {
        CUAO::operator=(src);
        m_nLineAttr = src.m_nLineAttr;
        return *this;
    }
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    void Draw(CDC* pDC, PViz* pImage) override;

    int m_nLineAttr = 0;
};

// A free-hand stroke: its points in page coordinates, m_rcPos their bounds.
class CUAOStroke : public CUAO {
    DECLARE_DYNAMIC(CUAOStroke)
public:
    CUAOStroke() { m_nType = UAO_KIND_STROKE; }
    CUAOStroke(const CUAOStroke& src) : CUAO(src) { m_arrPoints.Copy(src.m_arrPoints); }
    CUAOStroke& operator=(const CUAOStroke& src) {
        CUAO::operator=(src);
        m_arrPoints.Copy(src.m_arrPoints);
        return *this;
    }
    ~CUAOStroke() override = default;
    // Empty when the bounds have no extent, whatever the points.
    // Its bounds, colour and pen width, then the points as the framework stores a CPoint array.
    void Serialize(CArchive& ar) override;
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    BOOL IsEmpty() override { return m_rcPos.right - m_rcPos.left == 0 && m_rcPos.bottom - m_rcPos.top == 0; }
    void Draw(CDC* pDC, PViz* pImage) override;

    CArray<CPoint, CPoint> m_arrPoints;
};

// A sticker note: a coloured sheet with text.
class CUAOSticker : public CUAO {
    DECLARE_DYNAMIC(CUAOSticker)
public:
    CUAOSticker();
    CUAOSticker(CString& strText, LOGFONTW& lf) : m_strText(strText) {
        m_lf = lf;
        m_nType = UAO_KIND_STICKER;
    }
    CUAOSticker(const CUAOSticker& src)
        : CUAO(src), m_strText(src.m_strText), m_bAutoAdjust(src.m_bAutoAdjust) {}
    CUAOSticker& operator=(const CUAOSticker& src);
    ~CUAOSticker() override = default;
    CUAORectTracker* MakeTracker(CWnd* pWnd) override;
    BOOL IsEmpty() override { return m_strText.IsEmpty(); }
    void Draw(CDC* pDC, PViz* pImage) override;

    CString m_strText;
    BOOL m_bAutoAdjust = TRUE;
};
