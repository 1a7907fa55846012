// The orientation a TIFF file (tag 274) or a JPEG's EXIF block (the same tag in IFD0) gives its
// stored pixels, applied the same way by every decoder: rows are decoded in stored order, then the
// block is turned or mirrored so that the image stands as displayed. Values 5 to 8 exchange width
// and height, in the header facts as in the block.
//
//   1 as stored          2 mirrored left-right    3 turned half round    4 mirrored top-bottom
//   5 transposed         6 turned a quarter clockwise
//   7 transversed        8 turned a quarter anticlockwise
// Any other value counts as 1.
#pragma once

#include "hostlib/image/codec/decoders.h"

namespace viz::detail {

int ValidOrientation(int orientation);
bool SwapsAxes(int orientation);

// Width and height (and the resolutions) of the facts as displayed.
void OrientFacts(int orientation, ImageFacts* facts);
// A thumbnail's minimum size in stored axes, for a decoder that reduces before it turns.
void StoredMinimum(int orientation, int* minWidth, int* minHeight);

// Replaces *dib with the block as displayed; false (with *dib freed and NULL) when the new block is
// refused. Orientation 1 leaves the block as it is.
bool OrientDib(int orientation, HGLOBAL* dib);

} // namespace viz::detail
