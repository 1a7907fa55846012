// Device contexts inside the layer: the state that SaveDC and RestoreDC push and pop as a value, and
// what a DC paints into.
#pragma once

#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"

#include <optional>
#include <vector>

namespace gdi {

struct DcState {
    HPEN pen{};
    HBRUSH brush{};
    HFONT font{};
    HBITMAP bitmap{};
    HPALETTE palette{};
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT position{0, 0};
    POINT brushOrg{0, 0};
    std::optional<Region> clip; // the application's clip region, in device coordinates
};

enum class DcType { Memory, Surface, Info };

struct Dc {
    DcType type = DcType::Memory;
    DcState state;
    std::vector<DcState> saved;
    Surface* windowSurface = nullptr; // a surface DC's target
    POINT origin{0, 0};               // where device (0,0) lies in the surface
    std::optional<Region> visible;    // the window layer's visible region, device coordinates
};

// Adds or drops the uses of every object a state refers to.
void RetainState(const DcState& state);
void ReleaseState(const DcState& state);

// The surface a DC paints into (NULL for an information context) and whether it is monochrome.
Surface* TargetOf(Dc& dc);
bool IsMonochromeTarget(Dc& dc);
// What may be painted, in surface coordinates: surface bounds, visible region and clip region.
Region PaintableRegion(Dc& dc);

// Logical to device coordinates and back, with the mapping mode's integer rounding; a result beyond
// the range of int saturates.
POINT ToDevice(const DcState& s, POINT p);
// The same mapping in 64 bits, for the far corner of an extent from outside, which need not fit.
long long ToDeviceX(const DcState& s, long long x);
long long ToDeviceY(const DcState& s, long long y);
POINT ToLogical(const DcState& s, POINT p);
// A logical rectangle in device coordinates, normalised so that left <= right and top <= bottom.
RECT ToDeviceRect(const DcState& s, const RECT& r);
// A logical length along x in device pixels (pen widths), never below 1 for a non-zero length.
int ToDeviceWidth(const DcState& s, int width);

// Colours as they land on the target: exact on a colour target, black or white on a monochrome one.
uint32_t TargetPixel(Dc& dc, COLORREF color);

// The stock objects a fresh DC selects.
HPEN DefaultPen();
HBRUSH DefaultBrush();
HFONT DefaultFont();
HPALETTE DefaultPalette();
HBITMAP DefaultBitmap(); // the 1x1 monochrome bitmap of a fresh memory DC

} // namespace gdi
