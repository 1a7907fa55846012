// Where DIB blocks come from besides the image operations: image files and module resources.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace viz::img {

// The file decoded into a new block, NULL on failure.
HGLOBAL LoadImageFile(const std::wstring& path);
// The bitmap resource decoded into a new block, NULL when missing or broken: RT_BITMAP first, then
// RT_RCDATA; bytes that start like an image file go through the codecs, anything else must be a
// packed DIB (header, colours, pixels).
HGLOBAL LoadImageResource(HINSTANCE instance, UINT id);
bool SaveBmpFile(const std::wstring& path, HGLOBAL dib);

} // namespace viz::img
