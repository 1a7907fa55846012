// The handle table behind every GDI object and device context. A handle encodes a slot, the slot's
// generation and the object's kind, so a stale handle, a deleted one or one of the wrong kind is
// refused on lookup and never dereferenced.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"

#include <memory>
#include <vector>

namespace gdi {

enum class Kind : uint8_t { Pen = 1, Brush, Font, Bitmap, Region, Palette, Dc };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
    int uses = 0; // references from DC states, current and saved: never freed while above 0
};

struct PenObject : Object {
    PenObject() : Object(Kind::Pen) {}
    LOGPEN log{PS_SOLID, {1, 0}, 0};
};

struct BrushObject : Object {
    BrushObject() : Object(Kind::Brush) {}
    LOGBRUSH log{BS_SOLID, 0, 0};
    std::shared_ptr<Surface> pattern; // a copy of the pattern bitmap's pixels
    bool patternMono = false;         // a monochrome pattern takes the DC's text and background colours
};

struct FontObject : Object {
    FontObject() : Object(Kind::Font) {}
    LOGFONTW log{};
};

struct BitmapObject : Object {
    BitmapObject() : Object(Kind::Bitmap) {}
    Surface surface;
    int bitsPixel = 32; // 1 for a monochrome bitmap; a DIB section's own depth
    HDC selectedInto{}; // the one memory DC it may be selected into
    bool dibSection = false;
    BITMAPINFOHEADER dibHeader{};   // a DIB section's layout
    std::vector<RGBQUAD> dibColors; // its colour table or bit-field masks
    std::vector<uint8_t> dibBits;   // its bits, as the application sees them
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) {}
    gdi::Region region;
};

struct PaletteObject : Object {
    PaletteObject() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct Dc;

// Registers an object and returns its handle; stock objects are not counted as live.
HGDIOBJ AddObject(std::unique_ptr<Object> object);
Object* FindObject(HGDIOBJ handle);
// Frees an unused, non-stock object; false otherwise.
bool RemoveObject(HGDIOBJ handle);

template <class T> T* Find(HGDIOBJ handle, Kind kind) {
    Object* o = FindObject(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline PenObject* FindPen(HGDIOBJ h) {
    return Find<PenObject>(h, Kind::Pen);
}
inline BrushObject* FindBrush(HGDIOBJ h) {
    return Find<BrushObject>(h, Kind::Brush);
}
inline FontObject* FindFont(HGDIOBJ h) {
    return Find<FontObject>(h, Kind::Font);
}
inline BitmapObject* FindBitmap(HGDIOBJ h) {
    return Find<BitmapObject>(h, Kind::Bitmap);
}
inline RegionObject* FindRegion(HGDIOBJ h) {
    return Find<RegionObject>(h, Kind::Region);
}
inline PaletteObject* FindPalette(HGDIOBJ h) {
    return Find<PaletteObject>(h, Kind::Palette);
}

HDC AddDc(std::unique_ptr<Dc> dc);
Dc* FindDc(HDC handle);
bool RemoveDc(HDC handle);

// Adds or drops one use of an object (NULL and stale handles are ignored).
void Retain(HGDIOBJ handle);
void Release(HGDIOBJ handle);

template <class T> HGDIOBJ Register(std::unique_ptr<T> object) {
    return AddObject(std::move(object));
}

} // namespace gdi

namespace gdi {
// A DIB section keeps its bits as the application sees them; the surface is refreshed from them
// before painting or reading and written back after painting.
void PullDibSection(BitmapObject& bitmap);
void PushDibSection(BitmapObject& bitmap);
HBITMAP NewBitmap(int width, int height, int bitsPixel);
} // namespace gdi
