// Size limits shared by every decoder, and resolution conversions.
#include "hostlib/image/codec/decoders.h"

#include <atomic>
#include <cmath>

namespace viz {

namespace {
std::atomic<size_t> g_maxDecodeBytes{kDefaultMaxDecodeBytes};

// A resolution that is not a finite positive number, or beyond what a LONG holds, counts as none.
LONG RoundedDpm(double dpm) {
    if (!std::isfinite(dpm) || dpm <= 0 || dpm > 2147483647.0)
        return 0;
    return LONG(std::lround(dpm));
}
} // namespace

void SetMaxDecodeBytes(size_t bytes) {
    g_maxDecodeBytes.store(bytes);
}

size_t MaxDecodeBytes() {
    return g_maxDecodeBytes.load();
}

namespace detail {

LONG DpmFromDpi(double dpi) {
    return RoundedDpm(dpi * 39.37);
}

LONG DpmFromDpcm(double dpcm) {
    return RoundedDpm(dpcm * 100.0);
}

bool AcceptableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
           width * height <= kMaxPixels;
}

} // namespace detail
} // namespace viz
