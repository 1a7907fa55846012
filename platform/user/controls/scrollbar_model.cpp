/*
 * Keeps a scroll bar's range, page and position consistent and converts between positions and
 * pixels. Apply stores new values and pulls the position into reach. LayOut turns those values
 * into arrow and thumb places, which HitTest reads to name the part under a pixel.
 * PosFromThumbStart goes the other way for a dragged thumb, so it needs a layout made from the
 * same values. The sums run in 64 bits because a range may span all of int.
 */
#include "platform/user/controls/scrollbar_model.h"

#include <algorithm>

namespace user::controls {
namespace {

constexpr int kMinThumb = 8;

// Both ends count, so 0 to 100 holds 101 positions.
long long Span(const ScrollValues& v) {
    return (long long)v.max - v.min + 1;
}

} // namespace

// Range 0 to 100 with page 10 gives 91, where the last page shows 91 to 100. A page as large as
// the range gives `min`.
int ScrollValues::MaxPos() const {
    long long top = (long long)max - (page > 0 ? (long long)page - 1 : 0);
    return int(std::max<long long>(min, top));
}

int ScrollValues::Clamp(int value) const {
    return std::clamp(value, min, MaxPos());
}

// The order matters: the page is limited by the new range, and the position by both. The final
// clamp runs even without SIF_POS: at position 91, raising the page from 10 to 20 moves it to 81.
void ScrollValues::Apply(const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        min = info.nMin;
        // A reversed range shrinks to the single position nMin, which keeps min <= max for the
        // clamps.
        max = std::max(info.nMin, info.nMax);
        page = UINT(std::min<long long>(page, Span(*this)));
    }
    if (info.fMask & SIF_PAGE)
        page = UINT(std::min<long long>(info.nPage, std::max<long long>(0, Span(*this))));
    if (info.fMask & SIF_POS)
        pos = info.nPos;
    pos = Clamp(pos);
}

void ScrollValues::Fill(SCROLLINFO* info, int trackPos) const {
    if (info->fMask & SIF_RANGE) {
        info->nMin = min;
        info->nMax = max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = page;
    if (info->fMask & SIF_POS)
        info->nPos = pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = trackPos;
}

ScrollPart ScrollLayout::HitTest(int at) const {
    if (at < 0 || at >= length)
        return ScrollPart::None;
    if (at < TroughStart())
        return ScrollPart::LineBack;
    if (at >= TroughEnd())
        return ScrollPart::LineForward;
    // A trough without a thumb takes no clicks, as there is nowhere to scroll.
    if (thumb == 0)
        return ScrollPart::None;
    if (at < thumbStart)
        return ScrollPart::PageBack;
    if (at >= thumbStart + thumb)
        return ScrollPart::PageForward;
    return ScrollPart::Thumb;
}

ScrollLayout LayOut(const ScrollValues& v, int length, int breadth, int shownPos) {
    ScrollLayout l;
    l.length = length;
    l.arrow = std::min(breadth, length / 2);
    int trough = l.TroughEnd() - l.TroughStart();
    bool scrollable = v.MaxPos() > v.min && (v.page == 0 || (long long)v.page < Span(v));
    if (!scrollable || trough < kMinThumb)
        return l;
    // A trough of 200 with page 10 of 101 positions gives a thumb of 19. Without a page the thumb
    // is as long as an arrow button at most.
    l.thumb = v.page == 0 ? std::min(breadth, trough)
                          : int(std::max<long long>(kMinThumb, (long long)trough * v.page / Span(v)));
    l.thumb = std::min(l.thumb, trough);
    long long range = (long long)v.MaxPos() - v.min;
    long long offset = (long long)(v.Clamp(shownPos) - v.min) * (trough - l.thumb);
    // Adding half the range rounds to the nearest pixel. `range` is above zero here because
    // `scrollable` demanded MaxPos() > min.
    l.thumbStart = l.TroughStart() + int((offset + range / 2) / range);
    return l;
}

int PosFromThumbStart(const ScrollValues& v, const ScrollLayout& l, int thumbStart) {
    int travel = l.TroughEnd() - l.TroughStart() - l.thumb;
    // A thumb that fills the trough cannot move, and dividing by its travel would fail.
    if (travel <= 0)
        return v.min;
    int along = std::clamp(thumbStart - l.TroughStart(), 0, travel);
    long long range = (long long)v.MaxPos() - v.min;
    // Rounds like LayOut, so the two agree: with travel 181 and range 91, position 45 lies 90
    // pixels into the trough, and 90 pixels give 45 again.
    return v.min + int((along * range + travel / 2) / travel);
}

} // namespace user::controls
