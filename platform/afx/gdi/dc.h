// Device-context wrappers. A CDC owns a DC it created (CreateCompatibleDC, CreateDC, CreateIC) and
// deletes it; CPaintDC, CClientDC and CWindowDC give their window DC back on destruction.
#pragma once

#include "platform/afx/core/cstring.h"
#include "platform/afx/gdi/gdiobj.h"
#include "platform/user/user_api.h"

// Wraps Windows device contexts so that drawing, mapping, clipping and text calls become members
// of one object. Drawing and attribute changes go to m_hDC, while most attribute queries,
// coordinate conversions and text measurements read m_hAttribDC, so a value set through one is
// seen through the other only while both name the same DC. Overloads taking a rectangle, point,
// size or string mostly unpack it and call the plain-number form. CPaintDC, CClientDC and
// CWindowDC add the window handle that their release needs and inherit all the drawing members.
class CWnd;

class CDC : public CObject {
    // The DYNCREATE form lets the runtime class build an instance, which needs the default
    // constructor below. The window DC classes use the DYNAMIC form, since they cannot exist
    // without a window argument.
    DECLARE_DYNCREATE(CDC)
public:
    // Target of output and of the attribute setters. Null until a DC is attached or created.
    HDC m_hDC = nullptr;
    // Source for the attribute getters, LPtoDP, DPtoLP and the text metrics. Clip and pixel
    // queries such as GetClipBox, PtVisible and GetPixel use m_hDC instead.
    HDC m_hAttribDC = nullptr;

    CDC() = default;
    ~CDC() override;

    // Lets a CDC stand where an HDC is expected. The result is borrowed: ownership does not move,
    // unlike with Detach.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL DeleteDC();
    CWnd* GetWindow() const;

    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData);
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Objects. Each SelectObject returns the object previously selected (a temporary wrapper when no
    // object owns it), or NULL on failure.
    CGdiObject* SelectStockObject(int nIndex);
    // The overload follows the static pointer type: a pen held as CGdiObject* takes the general
    // overload and comes back as CGdiObject*. Keep the returned object and select it back before
    // the new one is destroyed, because GDI does not delete an object that is still selected into
    // a DC.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Selecting a region sets the clip region, so the result is an int describing the region's
    // complexity, not the object selected before.
    int SelectObject(CRgn* pRgn);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Attributes.
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    int SetROP2(int nDrawMode);
    int GetROP2() const;
    int SetPolyFillMode(int nPolyFillMode);
    int SetStretchBltMode(int nStretchMode);
    UINT SetTextAlign(UINT nFlags);
    CPoint SetBrushOrg(int x, int y);
    // Each POINT or SIZE overload here only splits its argument, so a change to the two-number
    // form reaches both.
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

    // Mapping.
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    // The points are converted in place; the default count of 1 suits a single POINT passed by
    // address.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    // Converts a distance, not a position: only the extents count, and the result is never
    // negative for a non-negative size.
    void LPtoDP(LPSIZE lpSize) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(LPSIZE lpSize) const;

    // Clipping.
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT lpRect) const;

    // Lines and figures.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    // Fills with a colour through the background colour, which it leaves changed as the framework does.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // The rectangle is not const because BF_ADJUST in nFlags makes DrawEdge shrink it to the area
    // inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // Block transfers.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    // pSrcDC may be null for raster operations that use no source; a null source handle is then
    // passed on.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);

    // Text.
    BOOL TextOut(int x, int y, LPCWSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                    LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
    int DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCWSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const;
    int GetTextFace(int nCount, LPWSTR lpszFacename) const;

    // Copying is deleted because two wrappers holding one HDC would both try to release it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
};

// BeginPaint and EndPaint around the wrapper's life.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Construct it only while handling WM_PAINT: BeginPaint validates the update region, and the
    // matching EndPaint comes with destruction.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Filled by BeginPaint and needed again by EndPaint, so it must live as long as the wrapper.
    // Painting code can read rcPaint here to limit its work.
    PAINTSTRUCT m_ps{};

protected:
    // EndPaint takes the window as well as m_ps, hence the copy of the handle.
    HWND m_hWnd;
};

// GetDC and ReleaseDC around the wrapper's life.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    // ReleaseDC needs the window that the DC came from. This member is gone by the time ~CDC runs,
    // so the release has to happen in ~CClientDC.
    HWND m_hWnd;
};

// GetWindowDC and ReleaseDC around the wrapper's life.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    // The DC covers the whole window including caption and borders, with its origin at the
    // window's top-left corner, not that of the client area.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
