// The first step of a thumbnail: the image averaged over square boxes of the largest integer size
// that keeps it at least the wanted size. It is the same reduction the codecs apply to rows as a
// file decodes at reduced scale, so a thumbnail made from a decoded image and one made while
// decoding agree exactly wherever the decoder reduces by boxes alone.
#pragma once

#include "hostlib/image/dibview.h"

namespace viz::img {

// The side of the boxes for an image of width x height that must stay at least minWidth x minHeight.
int BoxSide(int width, int height, int minWidth, int minHeight);

// A new block of the codecs' reduced type for the view's, averaged in boxes of BoxSide pixels, or
// NULL when that side is 1 (or on failure). Black-and-white images are not reduced here: their
// resampled type depends on their palette, which the reduced type does not keep.
HGLOBAL ReduceByBoxes(const DibView& view, int minWidth, int minHeight);

} // namespace viz::img
