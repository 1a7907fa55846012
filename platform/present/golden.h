// Zero-tolerance comparison of a surface with a reference PNG. References change only when the
// environment says so (DOD_UPDATE_GOLDEN=1); otherwise a mismatch leaves the actual image beside the
// reference as <name>_err.png and reports the first differing pixel.
#pragma once

#include "platform/gdi/surface.h"

#include <optional>
#include <string>

namespace present {

struct PixelDifference {
    int x = 0;
    int y = 0;
    uint32_t expected = 0;
    uint32_t actual = 0;
};

// The first differing pixel in row order, or a difference at (-1,-1) when the sizes differ.
std::optional<PixelDifference> FirstDifference(const gdi::Surface& expected, const gdi::Surface& actual);

struct GoldenResult {
    bool matches = false;
    bool updated = false; // the reference was (re)written from `actual`
    std::string message;  // what differs, or why nothing could be compared
};

GoldenResult CompareWithGolden(const gdi::Surface& actual, const std::string& goldenPath);

// "<folder>/<name>_err.png" for "<folder>/<name>.png".
std::string ErrorImagePath(const std::string& goldenPath);

} // namespace present
