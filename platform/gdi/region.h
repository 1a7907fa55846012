// A region as y-x banded rectangles, the engine behind HRGN, clipping and the window layer's update
// regions.
//
// Invariants (checked by SelfCheck after every operation in checked builds):
//  - every rectangle is non-empty and half-open: [left, right) x [top, bottom);
//  - rectangles are sorted by top, then left; rectangles with the same top form a band and all share
//    the band's top and bottom; bands do not overlap and follow each other downwards;
//  - within a band rectangles neither overlap nor touch (touching ones are merged);
//  - two vertically adjacent bands with identical x spans are merged into one;
//  - bounds is the exact bounding box, or all zero for an empty region.
// These make the representation canonical, so equal point sets have equal rectangle lists.
#pragma once

#include "platform/kernel/wintypes.h"

#include <vector>

namespace gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    // A region from horizontal spans [x0, x1) on row y, given in any order; overlaps are unioned.
    struct Span {
        int y, x0, x1;
    };
    static Region FromSpans(std::vector<Span> spans);

    bool IsEmpty() const { return rects_.empty(); }
    const RECT& Bounds() const { return bounds_; }
    const std::vector<RECT>& Rects() const { return rects_; }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Kind() const;

    bool Contains(int x, int y) const;
    bool Overlaps(const RECT& rect) const;
    bool operator==(const Region& other) const;

    void SetRect(const RECT& rect);
    void Clear() { SetRect(RECT{0, 0, 0, 0}); }
    void Offset(int dx, int dy);

    static Region Union(const Region& a, const Region& b);
    static Region Intersect(const Region& a, const Region& b);
    static Region Subtract(const Region& a, const Region& b);
    static Region Xor(const Region& a, const Region& b);
    // mode is RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY (b ignored).
    static Region Combine(const Region& a, const Region& b, int mode);

    // True when the invariants above hold.
    bool SelfCheck() const;

private:
    std::vector<RECT> rects_;
    RECT bounds_{0, 0, 0, 0};

    friend class RegionBuilder;
};

// The region behind an HRGN, or NULL for a stale or wrong-kind handle.
Region* RegionOfHandle(HRGN region);

} // namespace gdi
