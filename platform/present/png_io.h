// Reading and writing PNG files, for screenshots, golden comparisons and the generated stamp set.
// Files are written whole through a temporary beside them.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/present/png_encode.h"

#include <string>

namespace present {

// Writes the surface as an opaque RGB PNG. On failure returns false and says why in `error`.
bool WritePng(const gdi::Surface& surface, const std::string& path, std::string* error = nullptr);
// Writes the samples as a grey or RGB PNG of their depth, as EncodePng takes them.
bool WritePng(const PngImage& image, const std::string& path, std::string* error = nullptr);

// Reads any PNG libpng understands (palette, grey, 16-bit, alpha) into 0x00RRGGBB pixels; alpha is
// dropped, not blended. Images wider or taller than kMaxPngSide are refused.
bool ReadPng(const std::string& path, gdi::Surface& surface, std::string* error = nullptr);

constexpr int kMaxPngSide = 16384;

// The part of `surface` inside `rect`, clipped to the surface.
gdi::Surface CropSurface(const gdi::Surface& surface, const RECT& rect);

} // namespace present
