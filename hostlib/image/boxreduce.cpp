/*
 * Shrinks an image by copying its rows, first to last, into the codecs' row sink, which averages
 * them: Start fixes the format and the wanted size, Row and Commit take one row at a time, and
 * Finish hands over the new block.
 */
#include "hostlib/image/boxreduce.h"

#include "hostlib/image/codec/dibsink.h"

#include <algorithm>
#include <cstring>

namespace viz::img {

int BoxSide(int width, int height, int minWidth, int minHeight) {
    return detail::ReductionFactor(width, height, minWidth, minHeight);
}

HGLOBAL ReduceByBoxes(const DibView& view, int minWidth, int minHeight) {
    if (!view.Valid() || view.type == kImageBlackWhite ||
        BoxSide(view.width, view.height, minWidth, minHeight) <= 1)
        return nullptr;
    // Palette rows index a full table; entries the image lacks read as black, as they draw.
    detail::Palette palette;
    palette.count = std::min(view.colorCount, 256);
    if (view.colors)
        std::memcpy(palette.colors, view.colors, size_t(palette.count) * sizeof(RGBQUAD));
    detail::DibSink sink;
    const BITMAPINFOHEADER& h = *view.header;
    if (!sink.Start(view.type, view.width, view.height, h.biXPelsPerMeter, h.biYPelsPerMeter,
                    view.colors ? &palette : nullptr, minWidth, minHeight))
        return nullptr;
    for (int y = 0; y < view.height; ++y) {
        // Copies a full source stride, so the sink's rows for this type and width must be at least
        // that long.
        std::memcpy(sink.Row(y), view.Row(y), view.stride);
        sink.Commit(y);
    }
    return sink.Finish();
}

} // namespace viz::img
