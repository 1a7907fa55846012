// Mixing a 24-bit image with another through an 8-bit grey mask, row by row, giving the same bytes
// as the general path (16-bit samples mixed and rounded back to 8 bits) at a fraction of its cost.
#pragma once

#include <cstdint>

namespace viz::img {

// The weights each mask value gives the source at the strength (0 to 100), as the general path
// computes them.
void MaskWeights(unsigned strength, uint8_t weights[256]);

// `count` pixels of `target` mixed with `source`: weight 0 keeps the target, 255 takes the source.
// `mask` holds one grey byte a pixel, or is NULL for the weight of grey 0 everywhere.
void MixRow24(uint8_t* target, const uint8_t* source, const uint8_t* mask, const uint8_t weights[256],
              int count);

} // namespace viz::img
