// Wrappers of drawing objects. An object that creates or attaches a handle owns it and deletes it on
// destruction; FromHandle gives the owning object, or a temporary wrapper of the right class for a
// handle nobody owns (stock objects, handles of other code), freed at the next idle point.
#pragma once

#include "platform/afx/afxplatform.h"
#include "platform/afx/core/crect.h"
#include "platform/afx/core/object.h"
#include "platform/gdi/gdi.h"

// Gives each kind of GDI object a class with typed creation, query and conversion members on top
// of one shared base. CGdiObject holds the handle and the ownership rules, and the derived classes
// add no data, so every wrapper is just a handle plus its class. Use starts with a Create member
// or Attach, which fail if a handle is already held, and ends with DeleteObject, Detach or
// destruction. The conversion operators let a wrapper be passed directly to GDI functions that
// expect the raw handle.
class CDC;

class CGdiObject : public CObject {
    // Runtime class data supports the IsKindOf test behind the typed FromHandle functions, so
    // every derived class needs its own declaration here and the matching IMPLEMENT line.
    DECLARE_DYNCREATE(CGdiObject)
public:
    // Non-null means attached. Assigning it directly bypasses the handle map, so outside code
    // should use Attach and Detach.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    // Must stay virtual: temporary wrappers of different classes are created and handled through
    // CGdiObject pointers.
    ~CGdiObject() override;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // Do not keep the pointer beyond the current message: if the wrapper is temporary,
    // DeleteTempMap destroys it.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    // Returns FALSE when nothing is attached. Afterwards the wrapper is empty and can be used for
    // a new Create call.
    BOOL DeleteObject();

    // nCount is the buffer size in bytes; the typed helpers such as GetLogPen and GetBitmap pass
    // the size of their structure.
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
    // Compares handles, not contents: two pens created with the same settings differ, while two
    // empty wrappers are equal.
    bool operator==(const CGdiObject& obj) const { return m_hObject == obj.m_hObject; }
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    static CPen* PASCAL FromHandle(HPEN hPen);
    // Only changes the handle's type; no check is made that the attached object really is a pen.
    // The same holds for the operators of the other classes.
    operator HPEN() const { return static_cast<HPEN>(GetSafeHandle()); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};

// Needed because CBrush takes bitmap pointers before CBitmap is defined.
class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit, since a COLORREF is a plain integer and any number could otherwise turn silently
    // into a brush.
    explicit CBrush(COLORREF crColor);
    // The first argument is a hatch style such as HS_CROSS, so two arguments make a hatched brush
    // and one makes a solid brush.
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);
    static CBrush* PASCAL FromHandle(HBRUSH hBrush);
    operator HBRUSH() const { return static_cast<HBRUSH>(GetSafeHandle()); }
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreateSysColorBrush(int nIndex);
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT hFont);
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }
    // A non-null result does not prove that the named face exists: GDI picks the nearest match
    // when the font is selected into a DC. CDC::GetTextFace tells which one was used.
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR lpszFacename);
    // nPointSize is in tenths of a point; the height is converted through pDC's vertical resolution
    // (the screen's when pDC is NULL).
    BOOL CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTW* pLogFont) const { return GetObject(sizeof(LOGFONTW), pLogFont); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }
    // Loads from the first module of the resource chain that holds the bitmap.
    BOOL LoadBitmap(LPCWSTR lpszResourceName);
    // Packs the numeric identifier into a pointer value, which must not be read as a string.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(BITMAP* lpBitmap);
    // Pass the DC of the real target: a fresh memory DC holds a 1 by 1 monochrome bitmap, so a
    // bitmap compatible with it is monochrome too.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    CSize GetBitmapDimension() const;
};

// The default constructor leaves no region attached. Members that change, combine or test a region
// work on an existing one, so call a Create member first.
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* PASCAL FromHandle(HRGN hRgn);
    operator HRGN() const { return static_cast<HRGN>(GetSafeHandle()); }
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL EqualRgn(const CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    // Shifts by the point's coordinates; it does not move the region to that point.
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    // True if any part of the rectangle lies inside the region, not only when all of it does.
    BOOL RectInRegion(LPCRECT lpRect) const;
};

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* PASCAL FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return static_cast<HPALETTE>(GetSafeHandle()); }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const;
    // Changes the logical palette only. Colours on the screen follow once the palette is realised
    // again through a DC.
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors);
    UINT GetNearestPaletteIndex(COLORREF crColor) const;
};
