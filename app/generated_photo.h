// A photograph made up on the spot: the page's picture when the user has opened none, and the
// image the adjustment tests and benchmarks work on. A slightly hazy, blue-tinged landscape (sky,
// sun, hills, a lake, grainy texture) whose tones do not fill the range, so that every adjustment
// visibly changes it.
#pragma once

#include "hostlib/image/pviz.h"

#include <memory>

namespace host {

// A 24-bit image of the size; the same seed gives the same pixels. NULL when it cannot be made.
std::unique_ptr<PViz> MakeGeneratedPhoto(int width, int height, unsigned seed = 1);

} // namespace host
