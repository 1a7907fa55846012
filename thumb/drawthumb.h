// CDrawThumb lays out and paints one thumbnail: an image in an image area at an integral zoom (or
// fitted), a sunken edge around it, an optional label to its right, an optional caption line below
// and an optional ring. It owns no window: every painting call draws into the DC it is given and
// leaves that DC as it found it. Zoom values: 0 fit, n >= 2 magnify n:1, n <= -2 reduce 1:|n|,
// 1 and -1 actual size.
#pragma once

#include "hostlib/image/pviz.h"
#include "platform/afx/afx.h"
#include "thumb/thumbdefs.h"

class CDrawThumb : public CObject {
    DECLARE_DYNCREATE(CDrawThumb)
public:
    CDrawThumb();
    ~CDrawThumb() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    virtual void SetStyle(DWORD dwStyle, BOOL bApplyDefaults);
    virtual DWORD GetStyle();
    virtual void SetFont(CFont* pFont);
    virtual void SetFontFace(LPCWSTR lpszFace, int nSize);
    virtual CFont* GetFont();
    virtual void SetPosition(int x, int y);
    virtual CPoint GetPosition();
    virtual void SetLabelText(LPCWSTR lpszText);
    virtual LPWSTR GetLabelText();
    virtual void SetCaption(LPCWSTR lpszText);
    virtual LPWSTR GetCaption();
    virtual void SetImage(PViz* pImage, int xScroll, int yScroll, int nZoom);
    virtual PViz* GetImage();
    virtual void SetOwner(HWND hOwner);
    virtual HWND GetOwner();
    virtual void ApplyStyleLayout();
    virtual void SetThumbSize(int cx, int cy);
    virtual void GetThumbSize(int* pcx, int* pcy);
    virtual void SetMargin(int cx, int cy);
    virtual void GetMargin(int* pcx, int* pcy);
    virtual void SetTotalSize(int cx, int cy);
    virtual void SetGap(int cx, int cy);
    virtual void GetGap(int* pcx, int* pcy);
    virtual void SetRing(int cx, int cy);
    virtual void GetRing(int* pcx, int* pcy);
    virtual void GetPartRect(UINT nPart, LPRECT lpRect);
    virtual void ApplyStyleColors();
    virtual void SetBkColor(COLORREF clr);
    virtual COLORREF GetBkColor();
    virtual void SetLabelImage(UINT nResID);
    virtual void SetBorderColor(COLORREF clr);
    virtual COLORREF GetBorderColor();
    virtual void SetCaptionColors(COLORREF clrFill, COLORREF clrFillSelected, COLORREF clrText);
    virtual void GetCaptionColors(COLORREF* pclrFill, COLORREF* pclrFillSelected, COLORREF* pclrText);
    virtual void SetLabelColors(COLORREF clrText, COLORREF clrTextSelected);
    virtual void GetLabelColors(COLORREF* pclrText, COLORREF* pclrTextSelected);
    virtual void SetSelectColor(COLORREF clr);
    virtual COLORREF GetSelectColor();
    virtual void Draw(CDC* pDC);
    virtual void DrawSelected(CDC* pDC, BOOL bSelected);
    virtual void DrawRing(CDC* pDC, LPCRECT lpRect);
    virtual void DrawBackground(CDC* pDC, const RECT* pRects, int nCount, HWND hOwner);
    virtual void DrawLabelText(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, COLORREF clrText);
    virtual void DrawLabel(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, BOOL bSelected);
    virtual void DrawCaptionText(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, COLORREF clrFill,
                                 COLORREF clrText);
    virtual void DrawCaption(CDC* pDC, LPRECT lpRect, LPCWSTR lpszText, BOOL bSelected);
    virtual void DrawMargin(CDC* pDC, LPCRECT lpRect, DWORD dwReserved1, DWORD dwReserved2);
    virtual void DrawImage(CDC* pDC, HWND hOwner, PViz* pImage, const POINT* pScroll, LPCRECT lpArea,
                           int nZoom);
    virtual void DrawImageEdge(CDC* pDC, LPCRECT lpArea, PViz* pImage, const POINT* pScroll, int nZoom,
                               BOOL bSelected);
    virtual void CalcFitSize(UINT* pcx, UINT* pcy, UINT cxImage, UINT cyImage, int* pnZoom);
    virtual void CalcZoomSize(UINT* pcx, UINT* pcy, UINT cxImage, UINT cyImage, int nZoom);
    virtual void CalcImageRect(LPRECT lpRect, UINT cxImage, UINT cyImage, double* pdScale, BOOL bIntegral);
    virtual void CalcImageRect(LPRECT lpRect, PViz* pImage, double* pdScale, BOOL bIntegral);
    virtual void DrawBevel(CDC* pDC, LPCRECT lpRect);
    virtual void Draw3DEdge(CDC* pDC, LPCRECT lpRect, BOOL bRaised, int nWidth);
    virtual void RectToPolygon(LPCRECT lpRect, POINT* pPoints);
    virtual void FillRectsWithPattern(CDC* pDC, const RECT* pRects, int nCount, CBitmap* pPattern,
                                      COLORREF clrPen, int nPenWidth);
    virtual void FillRectsWithImage(CDC* pDC, const RECT* pRects, int nCount, PViz* pImage, COLORREF clrPen,
                                    int nPenWidth, HWND hOwner);
    virtual void FillRects(CDC* pDC, const RECT* pRects, int nCount, COLORREF clrFill, COLORREF clrPen,
                           int nPenWidth);
    virtual void PolyRects(CDC* pDC, const RECT* pRects, int nCount);
    virtual void CreateDisplayFont(CFont* pFont, int nHeight, int nWeight, LPCWSTR lpszFace);

    DWORD m_dwStyle = 0;
    int m_cxThumb = 0, m_cyThumb = 0;
    int m_cxMargin = 0, m_cyMargin = 0;
    int m_nTextHeight = 0;
    CFont m_font;
    int m_cxRing = 0, m_cyRing = 0;
    int m_cxGap = 6, m_cyGap = 6;
    int m_nBevelLeft = 2, m_nBevelRight = 3, m_nBevelTop = 3, m_nBevelBottom = 3;
    int m_nEdge = 2;
    CPoint m_ptPosition;
    CString m_strLabel;
    CString m_strCaption;
    PViz* m_pImage = nullptr;
    CPoint m_ptScroll;
    int m_nZoom = 1;
    HWND m_hOwner = nullptr;
    COLORREF m_clrBk = 0;
    COLORREF m_clrBorder = 0xFFFFFF;
    COLORREF m_clrCaptionFill = 0xC0C0C0, m_clrCaptionFillSelected = 0x0000C0, m_clrCaptionText = 0;
    COLORREF m_clrLabel = 0, m_clrLabelSelected = 0x0000C0;
    // The classic highlight colour: nothing else sets it before a selected edge is drawn.
    COLORREF m_clrSelect = 0x6A240A;
    PViz* m_pLabelImage = nullptr;

private:
    // The face named by the host's texts, probed at size 12; "Ms Sans Serif" 7 when it cannot be made.
    void CreateConstructorFont();
    // Measures m_nTextHeight with m_font on the screen's DC.
    void MeasureTextHeight();
    // The whole size before it becomes a rectangle.
    void WholeSize(int* pcx, int* pcy) const;
};
