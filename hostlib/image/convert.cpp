/*
 * Converts a whole DIB into a new block of another type. ConvertBlock chooses a palette when the
 * target is a colour palette type and allocates the block with the source's size and resolution.
 * The pixels then go through QuantizeInto or, row by row, through CopyRows.
 */
#include "hostlib/image/convert.h"

#include "hostlib/image/pixelrow.h"
#include "hostlib/image/quantize.h"

#include <cstring>
#include <vector>

namespace viz::img {

namespace {

void CopyRows(const DibView& source, const DibView& target) {
    // One deep side is enough to use 16-bit samples, so 48-bit colour to 16-bit grey never passes
    // through 8 bits; the buffer that is not needed stays empty.
    bool deep = IsDeepType(source.type) || IsDeepType(target.type);
    std::vector<uint16_t> wide(deep ? size_t(source.width) * 3 : 0);
    std::vector<uint8_t> narrow(deep ? 0 : size_t(source.width) * 3);
    for (int y = 0; y < source.height; ++y) {
        if (deep) {
            DecodeRow16(source, y, 0, source.width, wide.data());
            EncodeRow16(target, y, 0, source.width, wide.data(), nullptr);
        } else {
            DecodeRow8(source, y, 0, source.width, narrow.data());
            EncodeRow8(target, y, 0, source.width, narrow.data(), nullptr);
        }
    }
}

} // namespace

HGLOBAL ConvertBlock(const DibView& source, int type, bool diffuse) {
    if (!source.Valid() || BitsForType(type) == 0)
        return nullptr;
    LONG dpmX = source.header->biXPelsPerMeter, dpmY = source.header->biYPelsPerMeter;
    std::vector<RGBQUAD> palette;
    if (type == kImage16Colors || type == kImage256Colors)
        palette = ChoosePalette(source, PaletteSizeForType(type));
    HGLOBAL block =
        AllocateDib(type, source.width, source.height, palette.data(), int(palette.size()), dpmX, dpmY);
    DibView target;
    if (!ViewBlock(block, &target))
        return nullptr;
    // The remaining types, 256 greys included, take the row copy, where diffuse has no effect.
    if (type == kImageBlackWhite || type == kImage16Colors || type == kImage256Colors ||
        type == kImage16Greys)
        QuantizeInto(source, target, diffuse);
    else
        CopyRows(source, target);
    return block;
}

} // namespace viz::img
