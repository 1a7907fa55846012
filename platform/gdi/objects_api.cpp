// Pens, brushes and the calls common to every object: selecting, deleting, describing.
#include "platform/gdi/dc_fields.h"

#include <cstring>

namespace {

// A null buffer asks for the size needed. Otherwise at most size bytes are copied, possibly
// cutting the structure short, and the number copied is returned: a WORD with size 100 gives 2,
// with size 1 gives 1. T must be trivially copyable for memcpy.
template <class T> int CopyOut(const T& value, int size, LPVOID buffer) {
    if (!buffer)
        return int(sizeof(T));
    int n = size < int(sizeof(T)) ? size : int(sizeof(T));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &value, size_t(n));
    return n;
}

// Swaps one handle of the DC state, moving the use from the old object to the new one.
template <class H> HGDIOBJ Swap(H& slot, HGDIOBJ object) {
    H previous = slot;
    // Retaining first keeps the count above zero when the same object is selected again: 1, 2,
    // then 1.
    gdi::Retain(object);
    gdi::Release(previous);
    slot = reinterpret_cast<H>(object);
    return previous;
}

// The object must already be known to be a bitmap, as b is used without a test; SelectObject
// ensures this by switching on the kind.
HGDIOBJ SelectBitmap(HDC hdc, gdi::Dc& dc, HGDIOBJ object) {
    gdi::BitmapObject* b = gdi::FindBitmap(object);
    if (dc.type != gdi::DcType::Memory)
        return nullptr;
    // Deselecting leaves selectedInto as it was, so it counts only while uses is above 0.
    // Selecting again into the same DC is allowed, and a stock bitmap may be in several DCs at
    // once.
    if (b->uses > 0 && b->selectedInto != hdc && !b->stock)
        return nullptr; // a bitmap is selected into one DC at a time
    b->selectedInto = hdc;
    return Swap(dc.state.bitmap, object);
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
    // Only the style bits are tested; bits outside the mask are kept in the stored pen.
    if ((style & PS_STYLE_MASK) > PS_ALTERNATE)
        return nullptr;
    auto pen = std::make_unique<gdi::PenObject>();
    // A negative width becomes 0. The width is a POINT in LOGPEN, but only its x carries a value.
    pen->log = LOGPEN{UINT(style), {width < 0 ? 0 : width, 0}, color};
    return reinterpret_cast<HPEN>(gdi::AddObject(std::move(pen)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    // Going through CreatePen applies the same style and width checks.
    return pen ? CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    LOGBRUSH lb{BS_SOLID, color, 0};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    // A negative hatch turns into a huge unsigned value here, so the upper bound test in
    // CreateBrushIndirect rejects it too.
    LOGBRUSH lb{BS_HATCHED, color, ULONG_PTR(hatch)};
    return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    // For pattern brushes lbHatch carries the bitmap handle instead of a hatch number.
    LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
    return CreateBrushIndirect(&lb);
}

// A pattern brush copies the bitmap's pixels, so the bitmap may be deleted while the brush lives.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb)
        return nullptr;
    // Owned locally until AddObject takes it, so the early returns below free the unfinished
    // brush.
    auto brush = std::make_unique<gdi::BrushObject>();
    brush->log = *lb;
    switch (lb->lbStyle) {
    case BS_SOLID:
    case BS_NULL:
        break;
    case BS_HATCHED:
        if (lb->lbHatch > HS_DIAGCROSS)
            return nullptr;
        break;
    case BS_PATTERN:
    case BS_PATTERN8X8: {
        // The handle arrives as a plain integer, so it is looked up by kind; a stale handle or one
        // of another object fails the whole call.
        gdi::BitmapObject* b = gdi::FindBitmap(reinterpret_cast<HGDIOBJ>(lb->lbHatch));
        if (!b)
            return nullptr;
        brush->pattern = std::make_shared<gdi::Surface>(b->surface);
        // Recorded now because the brush keeps no link to the bitmap object, only its pixels.
        brush->patternMono = b->bitsPixel == 1;
        // Both pattern styles are stored as one, so later code has a single case to test and
        // GetObjectW reports BS_PATTERN.
        brush->log.lbStyle = BS_PATTERN;
        break;
    }
    default:
        return nullptr;
    }
    return reinterpret_cast<HBRUSH>(gdi::AddObject(std::move(brush)));
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
    return gdi::Exchange<COLORREF, COLORREF>(hdc, &gdi::DcState::dcBrushColor, color, CLR_INVALID, 0,
                                             0xFFFFFFFF);
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
    return gdi::Exchange<COLORREF, COLORREF>(hdc, &gdi::DcState::dcPenColor, color, CLR_INVALID, 0,
                                             0xFFFFFFFF);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    gdi::Object* o = gdi::FindObject(object);
    // Both handles must resolve before anything changes, so a failed call leaves the DC's
    // selection as it was.
    if (!dc || !o)
        return nullptr;
    switch (o->kind) {
    case gdi::Kind::Pen:
        // The returned handle is the one replaced. Callers select it back when done, which also
        // drops the DC's use of their own object and lets it be deleted.
        return Swap(dc->state.pen, object);
    case gdi::Kind::Brush:
        return Swap(dc->state.brush, object);
    case gdi::Kind::Font:
        return Swap(dc->state.font, object);
    case gdi::Kind::Bitmap:
        return SelectBitmap(hdc, *dc, object);
    case gdi::Kind::Region:
        // Not a handle: the region code from SelectClipRgn is passed back in the handle type, so
        // it must not be selected again or deleted.
        return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(hdc, (HRGN)object)));
    default:
        return nullptr; // palettes go through SelectPalette
    }
}

// An object still selected into a DC (or held by a saved DC state) is not freed: DeleteObject
// returns FALSE and the object stays usable until it is deselected and deleted again. Stock
// objects are never freed; deleting one succeeds and does nothing.
BOOL DeleteObject(HGDIOBJ object) {
    gdi::Object* o = gdi::FindObject(object);
    if (!o)
        return FALSE;
    // Tested before RemoveObject, which refuses stock objects and would turn this success into a
    // failure.
    if (o->stock)
        return TRUE;
    return gdi::RemoveObject(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object) {
    if (gdi::Object* o = gdi::FindObject(object)) {
        switch (o->kind) {
        case gdi::Kind::Pen:
            return OBJ_PEN;
        case gdi::Kind::Brush:
            return OBJ_BRUSH;
        case gdi::Kind::Font:
            return OBJ_FONT;
        case gdi::Kind::Bitmap:
            return OBJ_BITMAP;
        case gdi::Kind::Region:
            return OBJ_REGION;
        case gdi::Kind::Palette:
            return OBJ_PAL;
        default:
            return 0;
        }
    }
    // DCs live in a table of their own, so they are looked up only when no object matches.
    if (gdi::Dc* dc = gdi::FindDc(reinterpret_cast<HDC>(object)))
        return dc->type == gdi::DcType::Memory ? OBJ_MEMDC : OBJ_DC;
    return 0;
}

// Bitmaps need their own routine because BitmapObject holds no ready-made description like the log
// member of pens, brushes and fonts.
int GetBitmapObject(const gdi::BitmapObject& b, int size, LPVOID buffer); // bitmap.cpp

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    gdi::Object* o = gdi::FindObject(object);
    if (!o)
        return 0;
    // The kind is checked before each cast, so the static_cast matches the real type. Regions have
    // no description here and give 0.
    switch (o->kind) {
    case gdi::Kind::Pen:
        return CopyOut(static_cast<gdi::PenObject*>(o)->log, size, buffer);
    case gdi::Kind::Brush:
        return CopyOut(static_cast<gdi::BrushObject*>(o)->log, size, buffer);
    case gdi::Kind::Font:
        return CopyOut(static_cast<gdi::FontObject*>(o)->log, size, buffer);
    case gdi::Kind::Bitmap:
        return GetBitmapObject(*static_cast<gdi::BitmapObject*>(o), size, buffer);
    case gdi::Kind::Palette: {
        // A palette reports only its number of entries, as a WORD; the entries themselves are not
        // copied.
        WORD count = WORD(static_cast<gdi::PaletteObject*>(o)->entries.size());
        return CopyOut(count, size, buffer);
    }
    default:
        return 0;
    }
}

// The handle is returned without adding a use, so the DC's own reference is what keeps the object
// from being deleted. An unknown DC or type gives null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    gdi::Dc* dc = gdi::FindDc(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->state.pen;
    case OBJ_BRUSH:
        return dc->state.brush;
    case OBJ_FONT:
        return dc->state.font;
    case OBJ_BITMAP:
        return dc->state.bitmap;
    case OBJ_PAL:
        return dc->state.palette;
    default:
        return nullptr;
    }
}
