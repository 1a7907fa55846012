// The banded region engine. Every operation sweeps both operands band by band: the y breakpoints of
// both regions cut the plane into horizontal strips, in each strip the x spans of both operands are
// combined with a one-dimensional boolean operation, and a strip whose spans equal those of the strip
// just above (and touches it) extends that band instead of starting a new one. The result is
// canonical (see region.h), which makes EqualRgn a plain comparison.
#include "platform/gdi/region.h"

#include "platform/gdi/gdi_defs.h"

#include <algorithm>
#include <cassert>

namespace gdi {

// Builds, combines and queries regions held as sorted rectangle lists. FromSpans and the four
// boolean operations all end in a RegionBuilder; Sweep feeds it with the spans that SpansAt reads
// from each operand and CombineSpans merges. SetRect and Offset change a region in place and have
// to keep the invariants themselves. Contains and Overlaps rely on the sort order to stop early.
struct XSpan {
    int x0, x1;
    bool operator==(const XSpan&) const = default;
};

// Collects strips into the rectangle list of a region. Strips must arrive from top to bottom
// without overlap, since only the last one is remembered for merging. Finish moves the list out,
// so a builder serves for one region.
class RegionBuilder {
public:
    // Adds the strip [y0, y1) with sorted, disjoint, non-touching spans.
    void AddStrip(int y0, int y1, const std::vector<XSpan>& spans) {
        // A skipped strip leaves lastBottom_ as it was, so the next one starts below it and can't
        // merge across the gap.
        if (spans.empty() || y1 <= y0)
            return;
        // Strips [0, 3) and [3, 5) with the same spans become one band [0, 5): its rectangles are
        // the last spans.size() entries, and only their bottoms move.
        if (lastBottom_ == y0 && spans == lastSpans_) {
            for (size_t i = rects_.size() - spans.size(); i < rects_.size(); ++i)
                rects_[i].bottom = y1;
        } else {
            for (const XSpan& s : spans)
                rects_.push_back(RECT{s.x0, y0, s.x1, y1});
            lastSpans_ = spans;
        }
        lastBottom_ = y1;
    }
    Region Finish() {
        Region r;
        r.rects_ = std::move(rects_);
        if (!r.rects_.empty()) {
            // Top and bottom come from the first and last rectangle because bands run downwards;
            // the extreme left and right may lie in any band and need the scan.
            r.bounds_ = RECT{r.rects_[0].left, r.rects_[0].top, r.rects_[0].right, r.rects_.back().bottom};
            for (const RECT& rc : r.rects_) {
                r.bounds_.left = std::min(r.bounds_.left, rc.left);
                r.bounds_.right = std::max(r.bounds_.right, rc.right);
            }
        }
#ifdef DOD_CHECKED
        assert(r.SelfCheck());
#endif
        return r;
    }

private:
    std::vector<RECT> rects_;
    std::vector<XSpan> lastSpans_;
    // The initial 0 can't cause a false merge at y = 0, because lastSpans_ is still empty then and
    // empty strips are refused.
    int lastBottom_ = 0;
};

namespace {

// The spans of the band of `rects` that covers row y, starting the search at *cursor.
std::vector<XSpan> SpansAt(const std::vector<RECT>& rects, size_t* cursor, int y) {
    size_t& i = *cursor;
    // The cursor only moves forward, so y must not decrease from call to call. It stops at the
    // start of a band, since all rectangles of a band share their bottom. If that band begins
    // below y, the result is empty.
    while (i < rects.size() && rects[i].bottom <= y)
        ++i;
    std::vector<XSpan> spans;
    for (size_t j = i; j < rects.size() && rects[j].top <= y && rects[j].top == rects[i].top; ++j)
        spans.push_back(XSpan{rects[j].left, rects[j].right});
    return spans;
}

// One-dimensional boolean combination of sorted disjoint spans; `keep` decides from (in a, in b).
template <class Keep>
std::vector<XSpan> CombineSpans(const std::vector<XSpan>& a, const std::vector<XSpan>& b, Keep keep) {
    // Between two neighbouring edges membership in a and b can't change, so testing the left end
    // decides the whole piece. Subtracting [4, 6) from [0, 10) gives the edges 0, 4, 6, 10 and
    // keeps [0, 4) and [6, 10).
    std::vector<int> xs;
    for (const XSpan& s : a)
        xs.insert(xs.end(), {s.x0, s.x1});
    for (const XSpan& s : b)
        xs.insert(xs.end(), {s.x0, s.x1});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<XSpan> out;
    size_t ia = 0, ib = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        int x = xs[k];
        while (ia < a.size() && a[ia].x1 <= x)
            ++ia;
        while (ib < b.size() && b[ib].x1 <= x)
            ++ib;
        bool inA = ia < a.size() && a[ia].x0 <= x;
        bool inB = ib < b.size() && b[ib].x0 <= x;
        if (!keep(inA, inB))
            continue;
        // Pieces that meet are joined, because AddStrip needs spans that don't touch: the union of
        // the same two spans is [0, 10), not three pieces.
        if (!out.empty() && out.back().x1 == x)
            out.back().x1 = xs[k + 1];
        else
            out.push_back(XSpan{x, xs[k + 1]});
    }
    return out;
}

void AddBreaks(std::vector<int>& ys, const std::vector<RECT>& rects) {
    for (const RECT& r : rects)
        ys.insert(ys.end(), {r.top, r.bottom});
}

// keep must return false for (false, false), or the gaps between spans would be filled.
template <class Keep> Region Sweep(const Region& a, const Region& b, Keep keep) {
    std::vector<int> ys;
    AddBreaks(ys, a.Rects());
    AddBreaks(ys, b.Rects());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    RegionBuilder builder;
    size_t ca = 0, cb = 0;
    // Taking [2, 4) x [3, 5) out of [0, 10) x [0, 10) gives the breaks 0, 3, 5, 10 and three bands
    // of one, two and one rectangles.
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        std::vector<XSpan> sa = SpansAt(a.Rects(), &ca, ys[k]);
        std::vector<XSpan> sb = SpansAt(b.Rects(), &cb, ys[k]);
        builder.AddStrip(ys[k], ys[k + 1], CombineSpans(sa, sb, keep));
    }
    return builder.Finish();
}

// True when two touching bands have the same spans and so should have been one band.
bool HasMergeableBands(const std::vector<RECT>& rects) {
    size_t prevStart = 0, prevEnd = 0;
    for (size_t start = 0; start < rects.size();) {
        size_t end = start;
        while (end < rects.size() && rects[end].top == rects[start].top)
            ++end;
        // The first band has no predecessor, hence the test on start. A gap between bands or a
        // different span count rules out a merge.
        if (start > 0 && rects[prevStart].bottom == rects[start].top && end - start == prevEnd - prevStart) {
            bool same = true;
            for (size_t k = 0; k < end - start && same; ++k)
                same = rects[start + k].left == rects[prevStart + k].left &&
                       rects[start + k].right == rects[prevStart + k].right;
            if (same)
                return true;
        }
        prevStart = start;
        prevEnd = end;
        start = end;
    }
    return false;
}

} // namespace

Region::Region(const RECT& rect) {
    SetRect(rect);
}

void Region::SetRect(const RECT& rect) {
    rects_.clear();
    bounds_ = RECT{0, 0, 0, 0};
    // An empty or inverted rectangle leaves the region empty with zero bounds.
    if (rect.right > rect.left && rect.bottom > rect.top) {
        rects_.push_back(rect);
        bounds_ = rect;
    }
}

Region Region::FromSpans(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    RegionBuilder builder;
    std::vector<XSpan> row;
    for (size_t i = 0; i < spans.size();) {
        int y = spans[i].y;
        row.clear();
        for (; i < spans.size() && spans[i].y == y; ++i) {
            if (spans[i].x1 <= spans[i].x0)
                continue;
            // Touching counts as overlapping: [0, 3), [3, 5) and [4, 9) become [0, 9). The max
            // keeps the longer end when a later span lies inside an earlier one.
            if (!row.empty() && spans[i].x0 <= row.back().x1)
                row.back().x1 = std::max(row.back().x1, spans[i].x1);
            else
                row.push_back(XSpan{spans[i].x0, spans[i].x1});
        }
        builder.AddStrip(y, y + 1, row);
    }
    return builder.Finish();
}

int Region::Kind() const {
    if (rects_.empty())
        return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::operator==(const Region& other) const {
    if (rects_.size() != other.rects_.size())
        return false;
    for (size_t i = 0; i < rects_.size(); ++i) {
        const RECT &a = rects_[i], &b = other.rects_[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            return false;
    }
    return true;
}

bool Region::Contains(int x, int y) const {
    if (rects_.empty() || y < bounds_.top || y >= bounds_.bottom || x < bounds_.left || x >= bounds_.right)
        return false;
    // Bottoms never decrease along the list, so a binary search finds the first rectangle that
    // ends below row y, and the loop then checks only the band covering y.
    auto it =
        std::partition_point(rects_.begin(), rects_.end(), [y](const RECT& r) { return r.bottom <= y; });
    for (; it != rects_.end() && it->top <= y; ++it)
        if (x >= it->left && x < it->right)
            return true;
    return false;
}

bool Region::Overlaps(const RECT& rect) const {
    for (const RECT& r : rects_) {
        // Tops never decrease either, so no later rectangle can reach rect.
        if (r.top >= rect.bottom)
            break;
        if (r.bottom > rect.top && r.left < rect.right && r.right > rect.left)
            return true;
    }
    return false;
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_)
        r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    // Shifting keeps order and gaps intact, but an empty region must keep its all-zero bounds.
    if (!rects_.empty())
        bounds_ = RECT{bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy};
}

Region Region::Union(const Region& a, const Region& b) {
    return Sweep(a, b, [](bool x, bool y) { return x || y; });
}
Region Region::Intersect(const Region& a, const Region& b) {
    return Sweep(a, b, [](bool x, bool y) { return x && y; });
}
Region Region::Subtract(const Region& a, const Region& b) {
    return Sweep(a, b, [](bool x, bool y) { return x && !y; });
}
Region Region::Xor(const Region& a, const Region& b) {
    return Sweep(a, b, [](bool x, bool y) { return x != y; });
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
    switch (mode) {
    case RGN_AND:
        return Intersect(a, b);
    case RGN_OR:
        return Union(a, b);
    case RGN_XOR:
        return Xor(a, b);
    case RGN_DIFF:
        return Subtract(a, b);
    // RGN_COPY ends here, as would an unknown mode; CombineRgn rejects the latter beforehand.
    default:
        return a;
    }
}

bool Region::SelfCheck() const {
    RECT box{0, 0, 0, 0};
    for (size_t i = 0; i < rects_.size(); ++i) {
        const RECT& r = rects_[i];
        if (r.right <= r.left || r.bottom <= r.top)
            return false;
        // The box is rebuilt from the list: top stays that of the first rectangle and bottom
        // follows the latest one. For an empty list it stays all zero, which bounds_ must then
        // match.
        box = i == 0 ? r : RECT{std::min(box.left, r.left), box.top, std::max(box.right, r.right), r.bottom};
        if (i == 0)
            continue;
        const RECT& p = rects_[i - 1];
        if (p.top == r.top) {
            if (p.bottom != r.bottom || p.right >= r.left) // same band: same height, gap between
                return false;
        } else if (r.top < p.bottom) {
            return false; // bands overlap or are out of order
        }
    }
    if (!(box.left == bounds_.left && box.top == bounds_.top && box.right == bounds_.right &&
          box.bottom == bounds_.bottom))
        return false;
    return !HasMergeableBands(rects_);
}

} // namespace gdi
