// Reduction of an image's colours to a palette: the palette itself (the image's own colours when
// they fit, else median cut) and the mapping of every pixel to an index, optionally with
// Floyd-Steinberg error diffusion.
#pragma once

#include "hostlib/image/dibview.h"

#include <vector>

namespace viz::img {

// The image's distinct colours when there are at most `entries`, else a median-cut palette of
// `entries` colours (each the mean of the pixels in its box).
std::vector<RGBQUAD> ChoosePalette(const DibView& view, int entries);

// Writes the source's pixels into `target` (types 0, 2, 3 or 4, same size, palette already set) as
// indices of the target's palette. Black and white is a threshold at half brightness without
// diffusion; with `diffuse` the quantisation error spreads to the neighbours.
void QuantizeInto(const DibView& source, const DibView& target, bool diffuse);

} // namespace viz::img
