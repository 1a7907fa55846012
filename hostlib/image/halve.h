// Halving an image exactly (each output pixel the mean of a 2 x 2 box), for 24-bit colour and
// 256 greys, with the same bytes as the general area resampler but in one pass over the rows.
#pragma once

#include "hostlib/image/dibview.h"

namespace viz::img {

// True when `view` to `width` x `height` is a halving this path takes.
bool CanHalve(const DibView& view, int width, int height);
// The halved image into `out`, a block of the same type and the halved size.
void Halve(const DibView& view, const DibView& out);

} // namespace viz::img
