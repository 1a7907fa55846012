// Conversion of a whole image between type codes.
#pragma once

#include "hostlib/image/dibview.h"

namespace viz::img {

// A new block holding the view converted to `type` (see PViz::ConvertImage), NULL on failure.
HGLOBAL ConvertBlock(const DibView& source, int type, bool diffuse);

} // namespace viz::img
