// The page's pixels drawn off screen: a top-down 32-bit DIB section, drawn with the ordinary painting
// calls and read back one pixel a sheet unit.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/wintypes.h"

#include <functional>

namespace host {

// A top-down 32-bit RGB bitmap of width x height.
BITMAPINFO TopDown32(int width, int height);
// What `draw` paints into a fresh DIB section of width x height, as 0x00RRGGBB; empty when the pixels
// cannot be read back.
gdi::Surface RenderOffScreen(int width, int height, const std::function<void(HDC)>& draw);

} // namespace host
