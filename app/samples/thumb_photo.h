// A generated photograph for the host's thumbnail sample when there is no page image: sky, sun,
// hills, a field of rows and fine grain, so that every zoom shows some detail.
#pragma once

#include "hostlib/image/pviz.h"

#include <memory>

namespace host {

constexpr int kSamplePhotoWidth = 6000;
constexpr int kSamplePhotoHeight = 4000;

// A 24-bit image of that size, the same for the same size; NULL when it cannot be allocated.
std::unique_ptr<PViz> GeneratePhoto(int width, int height);

} // namespace host
