// CDC: ownership, the handle map, creation, and object selection.
#include "platform/afx/gdi/dc.h"

#include "platform/afx/window/handlemap.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Links handles to their CDC objects. The first function makes a temporary wrapper for a handle
// that has none; the second clears the wrapper's handles, so that ~CDC finds m_hDC null and leaves
// a DC it does not own alone.
CHandleMap<HDC, CDC>& DCMap() {
    static CHandleMap<HDC, CDC> map(
        [](HDC h) {
            CDC* dc = new CDC;
            dc->m_hDC = dc->m_hAttribDC = h;
            return dc;
        },
        [](CDC* dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; });
    // As a static it is initialised once, so the cleaner is registered a single time, on first use
    // of the map.
    static bool registered = (AfxRegisterTempMapCleaner(&CDC::DeleteTempMap), true);
    (void)registered;
    return map;
}

// Returns the wrapper of the object that was selected before, which the caller needs to restore it
// later. The cast relies on SelectObject handing back an object of the same kind as the one
// selected. Null means that nothing was selected or the call failed.
template <class T> T* SelectTyped(HDC dc, HGDIOBJ object) {
    if (!object)
        return nullptr;
    HGDIOBJ previous = ::SelectObject(dc, object);
    return previous ? static_cast<T*>(CGdiObject::FromHandle(previous)) : nullptr;
}

} // namespace

CDC::~CDC() {
    // Detach runs first and removes the map entry, so the map does not keep a handle that the
    // system may give out again.
    if (m_hDC)
        ::DeleteDC(Detach());
}

// A wrapper made here for an unknown handle lasts only until DeleteTempMap, so the pointer is not
// for keeping.
CDC* CDC::FromHandle(HDC hDC) {
    return DCMap().FromHandle(hDC);
}

void CDC::DeleteTempMap() {
    DCMap().DeleteTemp();
}

BOOL CDC::Attach(HDC hDC) {
    // Refuses a null handle, which lets the Create functions pass on a failed result directly, and
    // a second handle, so a CDC must be empty before any of them is called.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    DCMap().SetPermanent(hDC, this);
    return TRUE;
}

// Gives up ownership: the caller has to delete the returned handle. On an empty CDC it returns
// null.
HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h)
        DCMap().RemovePermanent(h);
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                   const void* lpInitData) {
    return Attach(
        ::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput,
                   const void* lpInitData) {
    return Attach(
        ::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int nSavedDC) {
    return ::RestoreDC(m_hDC, nSavedDC);
}

int CDC::GetDeviceCaps(int nIndex) const {
    // Queries go to the attribute DC, drawing to m_hDC; Attach sets both to the same handle.
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ stock = ::GetStockObject(nIndex);
    return stock ? SelectTyped<CGdiObject>(m_hDC, stock) : nullptr;
}

CPen* CDC::SelectObject(CPen* pPen) {
    return pPen ? SelectTyped<CPen>(m_hDC, pPen->m_hObject) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return pBrush ? SelectTyped<CBrush>(m_hDC, pBrush->m_hObject) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont) {
    return pFont ? SelectTyped<CFont>(m_hDC, pFont->m_hObject) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return pBitmap ? SelectTyped<CBitmap>(m_hDC, pBitmap->m_hObject) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return pObject ? SelectTyped<CGdiObject>(m_hDC, pObject->m_hObject) : nullptr;
}

int CDC::SelectObject(CRgn* pRgn) {
    // A region is copied into the DC as its clip region, so there is no previous object to return,
    // only the region's type. Null removes the clipping.
    return ::SelectClipRgn(m_hDC, pRgn ? static_cast<HRGN>(*pRgn) : nullptr);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    return ::SelectObject(m_hDC, hObject);
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    if (!pPalette)
        return nullptr;
    // Palettes have their own call, since ::SelectObject does not accept them.
    HPALETTE previous = ::SelectPalette(m_hDC, *pPalette, bForceBackground);
    return CPalette::FromHandle(previous);
}

UINT CDC::RealizePalette() {
    return ::RealizePalette(m_hDC);
}

CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// Font and bitmap members that need a device context.

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC) {
    LOGFONTW logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    // For the moment this field holds tenths of a point; CreatePointFontIndirect converts it.
    logFont.lfHeight = nPointSize;
    if (lpszFaceName) {
        // At most LF_FACESIZE - 1 characters are copied, so the zeroed last one remains as
        // terminator.
        for (int i = 0; i < LF_FACESIZE - 1 && lpszFaceName[i]; ++i)
            logFont.lfFaceName[i] = lpszFaceName[i];
    }
    return CreatePointFontIndirect(&logFont, pDC);
}

// The height in tenths of a point becomes device pixels (negative: a character height), then logical
// units of the DC, so that a font is the same size whatever the mapping mode.
BOOL CFont::CreatePointFontIndirect(const LOGFONTW* lpLogFont, CDC* pDC) {
    // Without a DC the screen's resolution is used, through an information context that is deleted
    // below.
    HDC dc = pDC ? pDC->m_hAttribDC : ::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    LOGFONTW logFont = *lpLogFont;
    // 720 is 72 points to the inch times ten, and 360 rounds to the nearest pixel: 100 at 96 dpi
    // gives 9960 / 720 = 13. The product is 64 bits wide so that it cannot overflow.
    POINT pt{0,
             static_cast<LONG>(
                 (static_cast<long long>(::GetDeviceCaps(dc, LOGPIXELSY)) * logFont.lfHeight + 360) / 720)};
    ::DPtoLP(dc, &pt, 1);
    // DPtoLP also applies the DC's origins. Subtracting the converted zero point leaves a pure
    // distance: with the viewport origin at y = 50 in MM_TEXT, 13 and 0 become -37 and -50, still
    // 13 apart.
    POINT origin{0, 0};
    ::DPtoLP(dc, &origin, 1);
    // The absolute value comes first because in some mapping modes y grows upwards and the
    // difference is negative.
    logFont.lfHeight = -std::abs(pt.y - origin.y);
    if (!pDC)
        ::DeleteDC(dc);
    return CreateFontIndirect(&logFont);
}

// The bitmap takes its colour format from what the DC has selected; a fresh memory DC holds a
// monochrome bitmap, so pass the screen or window DC to get colour.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}
