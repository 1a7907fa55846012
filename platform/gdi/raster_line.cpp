// Lines and polylines: MoveToEx, LineTo, Polyline, PolylineTo (conventions in raster.h).
#include "platform/gdi/dc_fields.h"
#include "platform/gdi/raster.h"

namespace gdi {
namespace {

// Dash lengths in pixels, alternating on and off, for the styles of thin pens.
std::vector<int> DashesOf(UINT style) {
    // Entries at even indices are on and those at odd indices off, so a list needs an even length:
    // PS_DASHDOT draws 9, skips 6, draws 3, skips 6. An empty list means a solid line.
    switch (style & PS_STYLE_MASK) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
        return {1, 1};
    default:
        return {};
    }
}

// Walks the segments of one path with a thin pen and gathers neighbouring pixels into spans. The
// dash position lives in the object, so one instance must serve the whole path for the pattern to
// run on around corners.
class ThinStroke {
public:
    ThinStroke(Dc& dc, Sink& sink) : sink_(sink), pen_(PenPaint(dc)) {
        if (PenObject* p = FindPen(dc.state.pen))
            dashes_ = DashesOf(p->log.lopnStyle);
        gap_.color = TargetPixel(dc, dc.state.bkColor);
        // Gaps get the background colour only in OPAQUE mode; otherwise their paint is marked
        // none.
        gap_.none = dc.state.bkMode != OPAQUE;
    }
    void Segment(POINT from, POINT to) {
        if (dashes_.empty())
            SolidSegment(from, to);
        else
            ForEachLinePixel(from, to, [this](POINT p) { Plot(p); });
        // Plot leaves its last run pending and no destructor emits it, so each segment has to end
        // with a flush.
        Flush();
    }

private:
    // A solid pen needs no dash bookkeeping: pixels of one row that touch are joined into a span
    // held in locals, so the walk stays in registers.
    void SolidSegment(POINT from, POINT to) {
        if (from.y == to.y) { // one span, end point excluded at either end
            bool rightwards = to.x > from.x;
            // Going from x = 5 to x = 2 covers 5, 4 and 3, hence the span [3, 6). Equal points
            // give an empty span.
            sink_.FillSpan(from.y, rightwards ? from.x : to.x + 1, rightwards ? to.x : from.x + 1, pen_);
            return;
        }
        bool open = false;
        int y = 0, x0 = 0, x1 = 0;
        ForEachLinePixel(from, to, [&](POINT p) {
            // A line can run left or right, so a pixel may extend the span at either end: with [4,
            // 7) open, x = 7 makes [4, 8) and x = 3 makes [3, 7).
            if (open && p.y == y && (p.x == x1 || p.x == x0 - 1)) {
                (p.x == x1 ? x1 : x0) = p.x == x1 ? x1 + 1 : p.x;
                return;
            }
            if (open)
                sink_.FillSpan(y, x0, x1, pen_);
            open = true;
            y = p.y;
            x0 = p.x;
            x1 = p.x + 1;
        });
        if (open)
            sink_.FillSpan(y, x0, x1, pen_);
    }
    void Plot(POINT p) {
        // The paint is picked before Advance moves on, so the first pixel of a path falls on a
        // dash.
        const Paint& paint = OnDash() ? pen_ : gap_;
        Advance();
        // Paints are compared by address, so a change between dash and gap ends the run even if
        // both have the same colour.
        if (runPaint_ == &paint && p.y == runY_ && (p.x == runX1_ || p.x == runX0_ - 1)) {
            (p.x == runX1_ ? runX1_ : runX0_) = p.x == runX1_ ? p.x + 1 : p.x;
            return;
        }
        Flush();
        runPaint_ = &paint;
        runY_ = p.y;
        runX0_ = p.x;
        runX1_ = p.x + 1;
    }
    void Flush() {
        if (runPaint_)
            sink_.FillSpan(runY_, runX0_, runX1_, *runPaint_);
        runPaint_ = nullptr;
    }
    bool OnDash() const { return dashes_.empty() || dash_ % 2 == 0; }
    void Advance() {
        // With {3, 3} the third call brings inDash_ to 3 and moves on to the gap; the sixth wraps
        // dash_ back to 0.
        if (dashes_.empty() || ++inDash_ < dashes_[dash_])
            return;
        inDash_ = 0;
        dash_ = (dash_ + 1) % dashes_.size();
    }
    Sink& sink_;
    Paint pen_, gap_;
    std::vector<int> dashes_;
    size_t dash_ = 0;
    int inDash_ = 0;
    const Paint* runPaint_ = nullptr;
    int runY_ = 0, runX0_ = 0, runX1_ = 0;
};

bool DrawPolyline(HDC hdc, const POINT* points, int count, bool fromCurrent) {
    Dc* dc = FindDc(hdc);
    // With fromCurrent the start comes from the current position, so one point is enough. A
    // PolylineTo count too big for int arrives negative and is refused.
    if (!dc || !points || count < (fromCurrent ? 1 : 2))
        return false;
    std::vector<POINT> device;
    if (fromCurrent)
        device.push_back(ToDevice(dc->state, dc->state.position));
    for (int i = 0; i < count; ++i)
        device.push_back(ToDevice(dc->state, points[i]));
    Sink sink(*dc, dc->state.rop2);
    StrokePath(*dc, sink, device, false);
    // The position is kept in logical units and moves even when the pen paints nothing.
    if (fromCurrent)
        dc->state.position = points[count - 1];
    return true;
}

} // namespace

int PenWidth(Dc& dc) {
    PenObject* p = FindPen(dc.state.pen);
    return p ? ToDeviceWidth(dc.state, p->log.lopnWidth.x) : 1;
}

void StrokePath(Dc& dc, Sink& sink, const std::vector<POINT>& points, bool closed) {
    Paint pen = PenPaint(dc);
    if (pen.none || points.size() < 2 || !sink.Ready())
        return;
    // A closed path has one more segment, back to the first point: three points give 0-1, 1-2 and,
    // through the modulo below, 2-0.
    size_t segments = closed ? points.size() : points.size() - 1;
    int width = PenWidth(dc);
    if (width <= 1) {
        ThinStroke stroke(dc, sink);
        for (size_t i = 0; i < segments; ++i)
            stroke.Segment(points[i], points[(i + 1) % points.size()]);
        return;
    }
    Region all;
    for (size_t i = 0; i < segments; ++i)
        all = Region::Union(all, WideLineRegion(points[i], points[(i + 1) % points.size()], width));
    sink.FillRegion(all, pen);
}

} // namespace gdi

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
    return gdi::ReplacePoint(hdc, &gdi::DcState::position, POINT{x, y}, previous);
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
    return gdi::ReadInto(hdc, position, &gdi::DcState::position);
}

BOOL LineTo(HDC hdc, int x, int y) {
    POINT to{x, y};
    return gdi::DrawPolyline(hdc, &to, 1, true) ? TRUE : FALSE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
    return gdi::DrawPolyline(hdc, points, count, false) ? TRUE : FALSE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
    return gdi::DrawPolyline(hdc, points, int(count), true) ? TRUE : FALSE;
}
