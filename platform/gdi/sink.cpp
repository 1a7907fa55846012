// Paints and the span sink.
#include "platform/gdi/sink.h"

#include "platform/gdi/rop.h"

#include <algorithm>

namespace gdi {
namespace {

// x and y are positions inside the 8 x 8 tile, 0 to 7, which is why the rising diagonal is x = 7 -
// y.
bool HatchBit(int hatch, int x, int y) {
    switch (hatch) {
    case HS_HORIZONTAL:
        return y == 0;
    case HS_VERTICAL:
        return x == 0;
    case HS_FDIAGONAL:
        return x == y;
    case HS_BDIAGONAL:
        return x == 7 - y;
    case HS_CROSS:
        return x == 0 || y == 0;
    default:
        return x == y || x == 7 - y; // HS_DIAGCROSS
    }
}

Paint HatchPaint(Dc& dc, const BrushObject& b) {
    Paint p;
    p.tileWidth = p.tileHeight = 8;
    bool opaque = dc.state.bkMode == OPAQUE;
    uint32_t fg = TargetPixel(dc, b.log.lbColor), bg = TargetPixel(dc, dc.state.bkColor);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool on = HatchBit(int(b.log.lbHatch), x, y);
            p.tile.push_back(on ? fg : bg);
            // In transparent mode the gaps get mask 0, and FillSpan then leaves the destination
            // pixel as it was.
            p.mask.push_back(on || opaque ? 1 : 0);
        }
    return p;
}

Paint PatternPaint(Dc& dc, const BrushObject& b) {
    Paint p;
    const Surface& s = *b.pattern;
    p.tileWidth = s.width;
    p.tileHeight = s.height;
    // Works on a copy of the pixels, because the loop below recolours them for this DC and the
    // brush must keep its own.
    p.tile = s.pixels;
    p.mask.assign(s.pixels.size(), 1);
    uint32_t text = TargetPixel(dc, dc.state.textColor), back = TargetPixel(dc, dc.state.bkColor);
    bool mono = IsMonochromeTarget(dc);
    for (uint32_t& px : p.tile) {
        // In a monochrome pattern a zero pixel takes the text colour and any other the background
        // colour. A coloured pattern is converted only when the target is monochrome.
        if (b.patternMono)
            px = px ? back : text;
        else if (mono)
            px = TargetPixel(dc, ColorrefFromPixel(px));
    }
    return p;
}

size_t TileAt(const Paint& p, int x, int y) {
    int tx = (x - p.origin.x) % p.tileWidth, ty = (y - p.origin.y) % p.tileHeight;
    // The % operator keeps the sign of the dividend, so positions left of or above the origin need
    // a correction: with a width of 8, x three pixels left of the origin gives -3 and becomes
    // column 5.
    tx += tx < 0 ? p.tileWidth : 0;
    ty += ty < 0 ? p.tileHeight : 0;
    return size_t(ty) * p.tileWidth + tx;
}

} // namespace

Paint PenPaint(Dc& dc) {
    Paint p;
    PenObject* pen = FindPen(dc.state.pen);
    // A handle that no longer finds a pen behaves like a null pen: nothing is drawn.
    if (!pen || (pen->log.lopnStyle & PS_STYLE_MASK) == PS_NULL) {
        p.none = true;
        return p;
    }
    // The stock DC_PEN has no colour of its own here; it is read from the DC state each time a
    // paint is made.
    bool dcPen = pen->stock && dc.state.pen == reinterpret_cast<HPEN>(GetStockObject(DC_PEN));
    p.color = TargetPixel(dc, dcPen ? dc.state.dcPenColor : pen->log.lopnColor);
    return p;
}

Paint BrushPaint(Dc& dc, HBRUSH brush) {
    Paint p;
    BrushObject* b = FindBrush(brush);
    if (!b || b->log.lbStyle == BS_NULL) {
        p.none = true;
        return p;
    }
    // The order of the cases matters: hatch, then pattern, then the DC brush, then plain colour. A
    // pattern of zero width or height is passed over, which keeps TileAt from dividing by zero.
    if (b->log.lbStyle == BS_HATCHED)
        p = HatchPaint(dc, *b);
    else if (b->pattern && b->pattern->width > 0 && b->pattern->height > 0)
        p = PatternPaint(dc, *b);
    else if (b->stock && brush == reinterpret_cast<HBRUSH>(GetStockObject(DC_BRUSH)))
        p.color = TargetPixel(dc, dc.state.dcBrushColor);
    else
        p.color = TargetPixel(dc, b->log.lbColor);
    POINT org = dc.state.brushOrg;
    // Set last, because the hatch and pattern cases replace the whole paint. Adding the DC origin
    // puts the tile origin in surface coordinates, the ones FillSpan hands to TileAt.
    p.origin = POINT{org.x + dc.origin.x, org.y + dc.origin.y};
    return p;
}

Sink::Sink(Dc& dc, int rop2) : surface_(TargetOf(dc)), origin_(dc.origin), rop2_(rop2) {
    if (surface_)
        paintable_ = PaintableRegion(dc);
    BitmapObject* b = dc.type == DcType::Memory ? FindBitmap(dc.state.bitmap) : nullptr;
    if (b && b->dibSection) {
        dibSection_ = b;
        // Done whatever the operation, since GetPixel opens its sink with R2_NOP and still has to
        // read current pixels.
        PullDibSection(*b);
    }
}

Sink::~Sink() {
    // Painting reaches the application's bits only when the sink is destroyed. A sink opened with
    // R2_NOP has painted nothing, so the write-back is skipped.
    if (dibSection_ && rop2_ != R2_NOP)
        PushDibSection(*dibSection_);
}

void Sink::FillSpan(int y, int x0, int x1, const Paint& paint) {
    if (paint.none || rop2_ == R2_NOP)
        return;
    ForEachVisible(y, x0, x1, [&](uint32_t* row, int sy, int a, int e) {
        if (paint.tile.empty()) {
            // Plain copying does not need the old pixel, so the run is filled without going
            // through Rop2.
            if (rop2_ == R2_COPYPEN) {
                std::fill(row + a, row + e, paint.color);
                return;
            }
            for (int x = a; x < e; ++x)
                row[x] = Rop2(rop2_, paint.color, row[x]);
            return;
        }
        for (int x = a; x < e; ++x) {
            size_t t = TileAt(paint, x, sy);
            if (paint.mask[t])
                row[x] = Rop2(rop2_, paint.tile[t], row[x]);
        }
    });
}

// The paintable bounds are in surface coordinates and are shifted back by the DC origin to match
// r. This is only a cut to the bounding box; the exact shape of the clip is left to
// ForEachVisible.
RECT Sink::Visible(const RECT& r) const {
    const RECT& b = paintable_.Bounds();
    return RECT{std::max<LONG>(r.left, b.left - origin_.x), std::max<LONG>(r.top, b.top - origin_.y),
                std::min<LONG>(r.right, b.right - origin_.x), std::min<LONG>(r.bottom, b.bottom - origin_.y)};
}

// A region's rectangles never overlap, so each pixel is painted at most once, which operations
// such as R2_XORPEN depend on.
void Sink::FillRegion(const Region& region, const Paint& paint) {
    for (const RECT& whole : region.Rects()) {
        const RECT r = Visible(whole);
        for (int y = r.top; y < r.bottom; ++y)
            FillSpan(y, r.left, r.right, paint);
    }
}

void Sink::BlendSpan(int y, int x0, int x1, const uint8_t* coverage, uint32_t color) {
    ForEachVisible(y, x0, x1, [&](uint32_t* row, int, int a, int e) {
        for (int x = a; x < e; ++x) {
            // Coverage starts at the unclipped x0, so a run cut on the left still reads its own
            // bytes: with x0 = 5, an origin of 100 and x = 108, the index is 3.
            uint32_t c = coverage[x - (x0 + origin_.x)];
            if (c == 0)
                continue;
            uint32_t d = row[x], out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                uint32_t dc = (d >> shift) & 0xFF, sc = (color >> shift) & 0xFF;
                // Adding 127 rounds the division to nearest. Coverage 255 gives exactly the new
                // colour; for d = 100, colour 200 and coverage 64 the result is (19100 + 12800 +
                // 127) / 255 = 125. The sink's raster operation plays no part.
                out |= ((dc * (255 - c) + sc * c + 127) / 255) << shift;
            }
            row[x] = out;
        }
    });
}

} // namespace gdi
