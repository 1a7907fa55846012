// Run-length encoded BMP pixels (RLE8, RLE4 and the OS/2 RLE24), decoded row by row into a sink.
#pragma once

#include "hostlib/image/codec/bmpheader.h"
#include "hostlib/image/codec/dibsink.h"

namespace viz::detail {

// Runs past the end of a row are clipped and anything after the last row is ignored; pixels that
// deltas and early ends skip take palette index 0 (black for RLE24). False when the data ends before the
// image does.
bool DecodeBmpRle(Bytes in, const BmpLayout& layout, DibSink* sink);

} // namespace viz::detail
