// Resolution of a JPEG file: the JFIF density, or the EXIF tags when JFIF gives none; and the EXIF
// orientation.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstddef>

namespace viz::detail {

// JFIF density units: 1 dots per inch, 2 dots per centimetre, 0 an aspect ratio only.
// False when the unit gives no resolution.
bool JfifResolution(int unit, unsigned densityX, unsigned densityY, LONG* dpmX, LONG* dpmY);

// XResolution, YResolution and ResolutionUnit of IFD0 in an APP1 "Exif" payload.
bool ExifResolution(const unsigned char* data, size_t size, LONG* dpmX, LONG* dpmY);

// The Orientation tag of IFD0 in an APP1 "Exif" payload, 1 when there is none.
int ExifOrientation(const unsigned char* data, size_t size);

} // namespace viz::detail
