// A block of an image with a tone curve applied, described and not yet made: the source's
// rectangle, each pixel through the curve. A preview at a reduction shows a block as large as the
// whole image, and drawing it reads the source through the curve row by row, so the block is made
// only when something needs its pixels.
#pragma once

#include "hostlib/image/tone.h"
#include "platform/windows.h"

#include <cstdint>
#include <memory>

class PViz;

namespace viz::img {

struct PendingTone {
    const PViz* source; // not owned: alive and unchanged while the block is pending
    uint64_t revision;  // the source's when the block was described
    int type;           // the source's type code, the block's too
    RECT rect;          // in the source; the block's size, its part outside the source blank
    std::shared_ptr<const ToneCurve> curve;
};

// pResult takes the description of pSource's rectangle through the curve. FALSE, pResult unchanged,
// for an empty source or rectangle, or when pResult is the source.
bool DescribeToneBlock(const PViz* pSource, const RECT* pRect, PViz* pResult,
                       std::shared_ptr<const ToneCurve> curve);

// The block made, with the same bytes as copying the rectangle into a blank image of the source's
// format and applying the curve in place; NULL when the source has changed since or on failure.
HGLOBAL MakePendingTone(const PendingTone& tone);

// 24-bit and 32-bit sources, whose blocks decode to the same B, G, R bytes the curve's tables take,
// can be drawn from their source.
bool CanReadPendingTone(const PendingTone& tone);

} // namespace viz::img
