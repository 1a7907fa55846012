// Encoding pixels as PNG in memory: the one encoder behind screenshots, goldens, page exports and the
// generated stamp set.
#pragma once

#include "platform/gdi/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace present {

// Plain samples of any depth the stamp set uses.
struct PngImage {
    int width = 0;
    int height = 0;
    int channels = 3;              // 1 grey, 3 RGB, 4 RGB with alpha
    int bitDepth = 8;              // 8 or 16
    std::vector<uint16_t> samples; // row-major, top row first, channels interleaved
};

// The surface as an opaque 8-bit RGB PNG. On failure returns false and says why in `error`.
bool EncodePng(const gdi::Surface& surface, std::string* bytes, std::string* error = nullptr);
// The image as a grey, RGB or RGB-with-alpha PNG of its depth; false for an empty image, a sample count that
// does not match its size, or a depth or channel count other than those above.
bool EncodePng(const PngImage& image, std::string* bytes, std::string* error = nullptr);

} // namespace present
