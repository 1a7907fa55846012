// Images for the adjustment tests: a real photograph of the public test corpus, in every image
// type, and a pixel-exact comparison of a block with the same region of a whole image.
#pragma once

#include "hostlib/image/pviz.h"

#include <memory>
#include <string>

namespace adjusttest {

// The corpus photograph (227 x 149, 24-bit); NULL when the corpus is missing.
std::unique_ptr<PViz> Photo();
// A part of it, at most width x height from its top-left, converted to type `type` (0 to 10).
std::unique_ptr<PViz> PhotoOfType(int type, int width, int height);

// Empty when `block`'s pixels from (0, 0) equal `whole`'s pixels from (left, top) over the part of
// the block that lies inside `whole`; else where and how they first differ. Samples are compared at
// 16 bits, so deep types are compared exactly too.
// One pixel as a colour reference.
COLORREF ColourAt(const PViz& image, int x, int y);

std::string FirstDifference(const PViz& block, const PViz& whole, int left, int top);

} // namespace adjusttest
