// The one place that writes pixels of figures: spans from the geometry walkers are clipped to what
// the DC may paint and combined with the destination through the raster operation.
#pragma once

#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"

#include <vector>

namespace gdi {

// What a figure is painted with: one colour or a tile repeated from the brush origin. Tile pixels
// whose mask byte is 0 are left alone (the background of a hatch in TRANSPARENT mode).
struct Paint {
    bool none = false;
    uint32_t color = 0;
    int tileWidth = 0, tileHeight = 0;
    std::vector<uint32_t> tile;
    std::vector<uint8_t> mask;
    POINT origin{0, 0}; // in surface coordinates
};

// The paint of the DC's pen or brush (or of a given brush), in target pixels.
Paint PenPaint(Dc& dc);
Paint BrushPaint(Dc& dc, HBRUSH brush);

class Sink {
public:
    // Spans are given in device coordinates; `dc` supplies the target, clip and origin.
    Sink(Dc& dc, int rop2);
    ~Sink();
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    bool Ready() const { return surface_ != nullptr; }
    void FillSpan(int y, int x0, int x1, const Paint& paint);
    void FillRegion(const Region& region, const Paint& paint);
    // Blends `color` over the span with 0..255 coverage per pixel (text); no raster operation.
    void BlendSpan(int y, int x0, int x1, const uint8_t* coverage, uint32_t color);
    // Calls fn(surfaceRow, x0, x1) for each visible piece of the span, in surface coordinates.
    template <class F> void ForEachVisible(int y, int x0, int x1, F fn);

    const Region& Paintable() const { return paintable_; }
    // The part of a device rectangle that lies within what the sink may paint at all, so that a
    // loop over a rectangle from outside runs over what shows, not over what was asked.
    RECT Visible(const RECT& device) const;
    POINT Origin() const { return origin_; }
    Surface* Target() const { return surface_; }

private:
    Surface* surface_ = nullptr;
    Region paintable_;
    POINT origin_{0, 0};
    int rop2_;
    BitmapObject* dibSection_ = nullptr; // written back when the sink is done
};

template <class F> void Sink::ForEachVisible(int y, int x0, int x1, F fn) {
    int sy = y + origin_.y, sx0 = x0 + origin_.x, sx1 = x1 + origin_.x;
    const RECT& b = paintable_.Bounds();
    if (!surface_ || sy < b.top || sy >= b.bottom || sx1 <= b.left || sx0 >= b.right)
        return;
    const std::vector<RECT>& rects = paintable_.Rects();
    size_t lo = 0, hi = rects.size();
    while (lo < hi) { // first rectangle whose band reaches below row sy
        size_t mid = (lo + hi) / 2;
        if (rects[mid].bottom <= sy)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (size_t i = lo; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (r.top > sy)
            break;
        int a = sx0 > r.left ? sx0 : r.left, e = sx1 < r.right ? sx1 : r.right;
        if (a < e)
            fn(surface_->Row(sy), sy, a, e);
    }
}

} // namespace gdi
