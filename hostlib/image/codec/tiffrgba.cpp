// The TIFF layouts this library does not read itself (tiles of separate planes, YCbCr and JPEG, LogLuv,
// odd depths) go through libtiff's RGBA interface, a band of rows at a time, into a 24-bit block, in
// stored order like every other path.
#include "hostlib/image/codec/dibsink.h"
#include "hostlib/image/codec/tiffsource.h"

#include <algorithm>
#include <vector>

namespace viz::detail {

namespace {
// Rows per band: a strip or a row of tiles, so that no tile is decoded more than once per band.
int BandRows(TIFF* tif, int height) {
    uint32_t rows = 0;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &rows);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows);
    rows = std::max<uint32_t>(rows, 16);
    return int(std::min<uint32_t>(rows, uint32_t(height)));
}

// The raster holds premultiplied A, B, G, R words; what is not covered shows white.
void BandToRows(const std::vector<uint32_t>& raster, int width, int firstRow, int rows, DibSink* sink) {
    for (int r = 0; r < rows; ++r) {
        BYTE* out = sink->Row(firstRow + r);
        const uint32_t* in = raster.data() + size_t(r) * width;
        for (int x = 0; x < width; ++x, out += 3) {
            uint32_t p = in[x];
            unsigned white = 255 - TIFFGetA(p);
            out[0] = BYTE(std::min(255u, TIFFGetB(p) + white));
            out[1] = BYTE(std::min(255u, TIFFGetG(p) + white));
            out[2] = BYTE(std::min(255u, TIFFGetR(p) + white));
        }
        sink->Commit(firstRow + r);
    }
}

bool ReadBands(const TiffSource& source, TIFFRGBAImage* image, const TiffLayout& l, DibSink* sink) {
    int band = BandRows(source.Handle(), l.height);
    if (size_t(band) > MaxDecodeBytes() / sizeof(uint32_t) / size_t(l.width))
        return false;
    std::vector<uint32_t> raster(size_t(band) * l.width);
    for (int row = 0; row < l.height; row += band) {
        int rows = std::min(band, l.height - row);
        image->row_offset = row;
        image->col_offset = 0;
        if (!TIFFRGBAImageGet(image, raster.data(), uint32_t(l.width), uint32_t(rows)) || source.Failed())
            return false;
        BandToRows(raster, l.width, row, rows, sink);
    }
    return true;
}
} // namespace

bool DecodeTiffRgba(const TiffSource& source, const TiffLayout& layout, DibSink* sink) {
    TIFFRGBAImage image;
    char message[1024];
    if (!TIFFRGBAImageBegin(&image, source.Handle(), 0, message))
        return false;
    // Rows in stored order, as the other paths give them; the decoder turns the block afterwards.
    image.req_orientation = image.orientation;
    bool ok = ReadBands(source, &image, layout, sink);
    TIFFRGBAImageEnd(&image);
    return ok;
}

} // namespace viz::detail
