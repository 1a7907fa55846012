// Writes PNG files from plain sample rows, for the generator of the installed stamp set (and for
// tests that need images of a given depth on disk).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stampfile {

struct PngImage {
    int width = 0;
    int height = 0;
    int channels = 3;              // 1 grey, 3 RGB, 4 RGB with alpha
    int bitDepth = 8;              // 8 or 16
    std::vector<uint16_t> samples; // row-major, top row first, channels interleaved
};

bool WritePng(const std::string& path, const PngImage& image);

} // namespace stampfile
