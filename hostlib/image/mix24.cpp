#include "hostlib/image/mix24.h"

#include "hostlib/image/pixelrow.h"

#include <cstring>
#include <vector>

namespace viz::img {

namespace {

// The general path widens both bytes to 16 bits (v * 257), mixes them with rounding and narrows
// the result to the nearest 8-bit step. Everything it does depends only on the weighted sum
// t * (255 - a) + s * a, so one table over that sum gives its exact bytes.
struct MixTable {
    std::vector<uint8_t> byteOf;
    MixTable() : byteOf(255 * 255 + 1) {
        for (unsigned sum = 0; sum < byteOf.size(); ++sum)
            byteOf[sum] = To8((257u * sum + 127u) / 255u);
    }
};

const MixTable& Table() {
    static const MixTable table;
    return table;
}

} // namespace

void MaskWeights(unsigned strength, uint8_t weights[256]) {
    for (unsigned grey = 0; grey < 256; ++grey)
        weights[grey] = uint8_t(((255u - grey) * strength + 50u) / 100u);
}

void MixRow24(uint8_t* target, const uint8_t* source, const uint8_t* mask, const uint8_t weights[256],
              int count) {
    const uint8_t* byteOf = Table().byteOf.data();
    for (int x = 0; x < count; ++x, target += 3, source += 3) {
        unsigned a = weights[mask ? mask[x] : 0];
        // Stamp masks are mostly all-or-nothing: those pixels keep or copy without arithmetic.
        if (a == 0)
            continue;
        if (a == 255) {
            std::memcpy(target, source, 3);
            continue;
        }
        unsigned keep = 255u - a;
        target[0] = byteOf[target[0] * keep + source[0] * a];
        target[1] = byteOf[target[1] * keep + source[1] * a];
        target[2] = byteOf[target[2] * keep + source[2] * a];
    }
}

} // namespace viz::img
