// Resampling to a new size: on an axis that shrinks, each new pixel is the average of the source
// area it covers (fractional edges weighted by their coverage); on an axis that grows, bilinear
// interpolation between pixel centres. Both are separable and stream the source row by row.
#pragma once

#include "hostlib/image/dibview.h"

namespace viz::img {

// The type of a resampled image: types that can hold mixed colours keep theirs, grey palettes
// become 8-bit grey, other palettes and 16-bit colour become 24-bit.
int ResampledType(const DibView& view);

// A new block with the view resampled to width x height, NULL on failure.
HGLOBAL ResampleBlock(const DibView& view, int width, int height);
// The same by area for a view whose pixels are averages of `box` x `box` pixels of an image of
// fullWidth x fullHeight (the last row and column of boxes cut short), reduced to width x height
// with each box weighted by the part of the full image it covers. NULL when the sizes disagree.
HGLOBAL ResampleBoxes(const DibView& view, int box, int fullWidth, int fullHeight, int width, int height);

// The size that fits width x height into a box of boxWidth x boxHeight keeping the aspect ratio,
// never larger than the image itself and never below one pixel.
void FitInBox(int width, int height, int boxWidth, int boxHeight, int* fitWidth, int* fitHeight);

} // namespace viz::img
