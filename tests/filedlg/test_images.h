// Image files for the dialogs' tests: of a given size, resolution and depth, or broken after the header.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace imagefiles {

// A 24-bit BMP of a diagonal gradient at the resolution given in pixels per metre.
bool WriteBmp(const std::string& path, int width, int height, LONG dpmX = 3780);
// A 16-bit PNG: 3 channels (a 48-bit colour image) or 1 (16-bit grey).
bool WriteDeepPng(const std::string& path, int width, int height, int channels);
// A file whose header describes an image and whose pixel data breaks off.
bool WriteTruncatedPng(const std::string& path, int width, int height);

} // namespace imagefiles
