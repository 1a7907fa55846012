// A packed DIB in global memory seen through the layout of its image type code (codec.h), and the
// allocation of new blocks in those layouts. Rows are addressed from the top of the image whatever
// the block's row order.
#pragma once

#include "hostlib/image/codec/dib.h"

#include <cstdint>

namespace viz::img {

using detail::BitsForType;
using detail::PaletteSizeForType; // 2, 16 or 256 for the palette types, else 0
using detail::RowStride;
bool IsDeepType(int type); // 16-bit samples: 48-bit colour and 16-bit grey
bool IsGreyType(int type); // 16 greys, 256 greys, 16-bit grey

// The codec's view and parser of a block serve here too.
using DibView = detail::DibImage;

// Parses the block with the codec's parser (detail::ViewDib); false (and an invalid view) for
// anything that is not one of the layouts or that claims more pixels than the block holds. The view
// stays valid while the block lives.
bool ViewBlock(HGLOBAL block, DibView* view);
// The type code of a block, -1 when it is not a valid DIB.
int TypeOfBlock(HGLOBAL block);
// The type code that a bitmap information (header and colour table) describes, -1 when none.
int TypeOfInfo(const BITMAPINFO* info);

// A zeroed block of the type. `palette` (count entries, may be NULL) is used for black and white and
// the colour palette types; without one they get black and white, the 16 standard colours or a
// colour cube with greys.
// The grey types always get their fixed ramps. NULL when the size is refused.
HGLOBAL AllocateDib(int type, int width, int height, const RGBQUAD* palette = nullptr, int count = 0,
                    LONG dpmX = 0, LONG dpmY = 0);
// A new block with the same bytes, NULL on failure or for an invalid block.
HGLOBAL DuplicateBlock(HGLOBAL block);

// The default palettes of blank palette images.
void DefaultPalette(int type, RGBQUAD* out); // PaletteSizeForType(type) entries

// The rectangle clipped to (0, 0, width, height); false when nothing is left.
bool ClipRect(RECT* rect, int width, int height);

} // namespace viz::img
