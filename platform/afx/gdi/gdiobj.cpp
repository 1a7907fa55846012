// Drawing-object wrappers: ownership, the handle map and the creation members.
#include "platform/afx/gdi/gdiobj.h"

#include "platform/afx/window/handlemap.h"

// Ties each GDI handle to at most one owning wrapper and supplies the creation members of pens,
// brushes, fonts, bitmaps, regions and palettes. A creation member passes the new handle to
// Attach, which stores it and registers the wrapper as permanent in a shared handle map; Detach
// undoes both, and DeleteObject and the destructor go through Detach. FromHandle asks the same
// map, which can build a temporary wrapper through MakeTempGdiObject. Temporary wrappers do not
// own their handle and must have it cleared before they are destroyed.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace {

// A temporary wrapper has the class of the object kind, so that CPen::FromHandle of a pen really is
// a CPen.
CGdiObject* MakeTempGdiObject(HGDIOBJ h) {
    CGdiObject* object = nullptr;
    // The class is chosen by asking GDI for the handle's kind. Typed depends on this, since it
    // checks the wrapper's class before casting.
    switch (::GetObjectType(h)) {
    case OBJ_PEN:
    // Pens made with ExtCreatePen report a type of their own but are still wrapped as CPen.
    case OBJ_EXTPEN:
        object = new CPen;
        break;
    case OBJ_BRUSH:
        object = new CBrush;
        break;
    case OBJ_FONT:
        object = new CFont;
        break;
    case OBJ_BITMAP:
        object = new CBitmap;
        break;
    case OBJ_REGION:
        object = new CRgn;
        break;
    case OBJ_PAL:
        object = new CPalette;
        break;
    // Any other kind, or a handle GDI does not recognise, still gets a wrapper of the base class,
    // so the typed FromHandle functions return null for it.
    default:
        object = new CGdiObject;
        break;
    }
    // Written directly instead of through Attach, which would register this temporary wrapper as
    // the handle's permanent owner.
    object->m_hObject = h;
    return object;
}

// Built on first use, so the map is ready even when a global pen or brush is constructed before
// this file's own globals.
CHandleMap<HGDIOBJ, CGdiObject>& GdiMap() {
    // The second argument releases a temporary wrapper by clearing its handle. Without that,
    // ~CGdiObject would delete an object that belongs to someone else.
    static CHandleMap<HGDIOBJ, CGdiObject> map(MakeTempGdiObject,
                                               [](CGdiObject* o) { o->m_hObject = nullptr; });
    // The comma expression makes the registration run once, as the initialiser of a static. Later
    // calls skip it, so the cleaner is not added again.
    static bool registered = (AfxRegisterTempMapCleaner(&CGdiObject::DeleteTempMap), true);
    (void)registered;
    return map;
}

// Looks up the wrapper and casts only if its class fits. CPen::FromHandle given a brush handle
// returns null; so does a pen owned by a plain CGdiObject, because the wrapper's class decides,
// not the handle's kind.
template <class T> T* Typed(HGDIOBJ h, const CRuntimeClass* wanted) {
    CGdiObject* object = GdiMap().FromHandle(h);
    return object && object->IsKindOf(wanted) ? static_cast<T*>(object) : nullptr;
}

} // namespace

// Frees whatever is still attached. To let the GDI object outlive the wrapper, call Detach first.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    return GdiMap().FromHandle(hObject);
}

void CGdiObject::DeleteTempMap() {
    GdiMap().DeleteTemp();
}

// Takes ownership only on TRUE. It refuses a null handle, which is how a failed creation call
// becomes FALSE, and refuses to replace a handle already held, so call DeleteObject before
// creating again with the same wrapper.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    // From here on FromHandle on this handle finds this very object, so the wrapper must not be
    // moved in memory while attached.
    GdiMap().SetPermanent(hObject, this);
    return TRUE;
}

// Hands ownership back to the caller, who must then delete the object. Returns null when nothing
// was attached.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h)
        GdiMap().RemovePermanent(h);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detach runs before the global call, so the map entry is gone by the time the handle dies.
    // Windows can reuse handle values, and a stale entry would link a new object to this wrapper.
    return ::DeleteObject(Detach());
}

// Returns the number of bytes stored, or 0 on failure. For fonts the layout is the wide LOGFONTW,
// as the W function is called.
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
    return ::GetObjectW(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    return Attach(::GetStockObject(nIndex));
}

// A constructor cannot report failure, so callers who need to know should test GetSafeHandle for
// null. The same goes for the CBrush constructors.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}
CPen* CPen::FromHandle(HPEN hPen) {
    return Typed<CPen>(hPen, RUNTIME_CLASS(CPen));
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) {
    return Attach(::CreatePenIndirect(lpLogPen));
}

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}
CBrush::CBrush(int nIndex, COLORREF crColor) {
    CreateHatchBrush(nIndex, crColor);
}
CBrush::CBrush(CBitmap* pBitmap) {
    CreatePatternBrush(pBitmap);
}
CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return Typed<CBrush>(hBrush, RUNTIME_CLASS(CBrush));
}
BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return Attach(::CreateSolidBrush(crColor));
}
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    return Attach(::CreateHatchBrush(nIndex, crColor));
}
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    // The null test comes first because the bitmap is dereferenced for its handle. The pattern
    // bitmap stays owned by pBitmap.
    return pBitmap && Attach(::CreatePatternBrush(*pBitmap));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    return Attach(::CreateBrushIndirect(lpLogBrush));
}
BOOL CBrush::CreateSysColorBrush(int nIndex) {
    return Attach(::GetSysColorBrush(nIndex));
}

CFont* CFont::FromHandle(HFONT hFont) {
    return Typed<CFont>(hFont, RUNTIME_CLASS(CFont));
}
BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont) {
    return Attach(::CreateFontIndirectW(lpLogFont));
}
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR lpszFacename) {
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                nPitchAndFamily, lpszFacename));
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    return Typed<CBitmap>(hBitmap, RUNTIME_CLASS(CBitmap));
}
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(BITMAP* lpBitmap) {
    return Attach(::CreateBitmapIndirect(lpBitmap));
}
// dwCount is in bytes, and the result is the number of bytes copied, 0 on failure.
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
    return static_cast<DWORD>(::GetBitmapBits(*this, static_cast<LONG>(dwCount), lpBits));
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
    return static_cast<DWORD>(::SetBitmapBits(*this, dwCount, lpBits));
}
// This is the size stored by SetBitmapDimensionEx, not the pixel size, and is zero if none was
// set. Use GetBitmap for pixels.
CSize CBitmap::GetBitmapDimension() const {
    SIZE size{0, 0};
    ::GetBitmapDimensionEx(*this, &size);
    return size;
}

CRgn* CRgn::FromHandle(HRGN hRgn) {
    return Typed<CRgn>(hRgn, RUNTIME_CLASS(CRgn));
}
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return Attach(::CreateRectRgnIndirect(lpRect));
}
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect) {
    return Attach(::CreateEllipticRgnIndirect(lpRect));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}
// nMode is the fill mode, ALTERNATE or WINDING, which decides what counts as inside when edges
// cross.
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount,
                                int nPolyFillMode) {
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}
// Reshapes the region already attached and creates none, so one of the Create members must have
// succeeded before.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    ::SetRectRgn(*this, x1, y1, x2, y2);
}
void CRgn::SetRectRgn(LPCRECT lpRect) {
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
// Overwrites this wrapper's region, which must already exist; an empty one from CreateRectRgn(0,
// 0, 0, 0) will do. The second source may be null for RGN_COPY. The result is the complexity of
// the region, or ERROR.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(*this, pRgn1 ? static_cast<HRGN>(*pRgn1) : nullptr,
                        pRgn2 ? static_cast<HRGN>(*pRgn2) : nullptr, nCombineMode);
}
int CRgn::CopyRgn(const CRgn* pRgnSrc) {
    // The source is dereferenced and so must not be null, unlike the sources of CombineRgn.
    return ::CombineRgn(*this, *pRgnSrc, nullptr, RGN_COPY);
}
BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
    return ::EqualRgn(*this, *pRgn);
}
int CRgn::OffsetRgn(int x, int y) {
    return ::OffsetRgn(*this, x, y);
}
// Fills lpRect with the bounding box and returns the region's complexity, so an empty region can
// be told from a failure.
int CRgn::GetRgnBox(LPRECT lpRect) const {
    return ::GetRgnBox(*this, lpRect);
}
BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(*this, x, y);
}
BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
    return ::RectInRegion(*this, lpRect);
}

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
    return Typed<CPalette>(hPalette, RUNTIME_CLASS(CPalette));
}
BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) {
    return Attach(::CreatePalette(lpLogPalette));
}
int CPalette::GetEntryCount() const {
    // GetObject on a palette writes a 16-bit entry count. Starting at 0 makes a failed call report
    // no entries.
    WORD count = 0;
    GetObject(sizeof(count), &count);
    return count;
}
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
    return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const {
    return ::GetNearestPaletteIndex(*this, crColor);
}
