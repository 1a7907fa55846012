#include "hostlib/image/halve.h"

#include "hostlib/image/fastpaths.h"
#include "hostlib/image/pixelrow.h"

#include <cstdint>

namespace viz::img {

namespace {

// The area resampler weighs the four 16-bit samples (v * 257) by a quarter each in single
// precision, which is exact there, adds a half and truncates, then narrows to 8 bits. The result
// depends only on the sum of the four bytes, so a table over that sum (0 to 1020) gives its bytes.
struct BoxTable {
    uint8_t byteOf[4 * 255 + 1];
    BoxTable() {
        for (unsigned sum = 0; sum <= 4 * 255; ++sum)
            byteOf[sum] = To8((257u * sum + 2u) / 4u);
    }
};

const BoxTable& Table() {
    static const BoxTable table;
    return table;
}

void HalveRow(const uint8_t* upper, const uint8_t* lower, uint8_t* out, int width, int channels) {
    const uint8_t* byteOf = Table().byteOf;
    int step = 2 * channels;
    for (int x = 0; x < width; ++x, upper += step, lower += step, out += channels)
        for (int c = 0; c < channels; ++c)
            out[c] = byteOf[upper[c] + upper[c + channels] + lower[c] + lower[c + channels]];
}

} // namespace

bool CanHalve(const DibView& view, int width, int height) {
    return FastPathsEnabled() && (view.type == kImageTrueColor || view.type == kImage256Greys) && width > 0 &&
           height > 0 && view.width == 2 * width && view.height == 2 * height;
}

void Halve(const DibView& view, const DibView& out) {
    int channels = view.type == kImageTrueColor ? 3 : 1;
    for (int y = 0; y < out.height; ++y)
        HalveRow(view.Row(2 * y), view.Row(2 * y + 1), out.Row(y), out.width, channels);
}

} // namespace viz::img
