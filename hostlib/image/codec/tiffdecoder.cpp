// TIFF on libtiff: the first page, read row by row (strips), a row of tiles or a strip of every plane
// at a time for the common layouts (so a thumbnail reduces rows as they arrive), through libtiff's
// RGBA interface for the rest.
#include "hostlib/image/codec/dibsink.h"
#include "hostlib/image/codec/orientation.h"
#include "hostlib/image/codec/pixelrows.h"
#include "hostlib/image/codec/tiffsource.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace viz::detail {

namespace {
// How far each compression can expand its data at most; a file too short for the image it claims is
// refused before the block is allocated. Fax codes spend at least a bit on each row.
bool PlausibleSize(const TiffLayout& l, size_t fileSize) {
    unsigned long long rowBytes = ((unsigned long long)l.width * l.bitsPerSample * l.samples + 7) / 8;
    unsigned long long raw = (unsigned long long)l.height * rowBytes;
    unsigned long long size = fileSize;
    switch (l.compression) {
    case COMPRESSION_NONE:
        return raw <= size;
    case COMPRESSION_PACKBITS:
        return raw <= size * 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return raw <= size * 1032 + 1024;
    case COMPRESSION_LZW:
        return raw <= size * 4096;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        return (unsigned long long)l.height <= size * 8;
    }
    return true;
}

void Invert(BYTE* row, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        row[i] = BYTE(~row[i]);
}

uint16_t Sample(const BYTE* p, bool deep) {
    return deep ? uint16_t(p[0] | p[1] << 8) : p[0];
}

void PutSample(BYTE* p, bool deep, uint16_t v) {
    p[0] = BYTE(v);
    if (deep)
        p[1] = BYTE(v >> 8);
}

// Alpha composited on white; associated alpha is already multiplied in.
uint16_t Composite(uint16_t value, uint16_t alpha, int kind, bool deep) {
    unsigned max = deep ? 65535u : 255u;
    if (kind == 1)
        return uint16_t(value + (max - alpha) > max ? max : value + (max - alpha));
    return deep ? OverWhite16(value, alpha) : OverWhite(BYTE(value), BYTE(alpha));
}

// R, G, B samples of `size` bytes, `step` bytes to a pixel, written as B, G, R: the common layout,
// in a loop of fixed moves the compiler can unroll.
template <int size> void SwapRgb(const BYTE* src, int step, int width, BYTE* dst) {
    for (int x = 0; x < width; ++x, src += step, dst += 3 * size) {
        std::memcpy(dst, src + 2 * size, size);
        std::memcpy(dst + size, src + size, size);
        std::memcpy(dst + 2 * size, src, size);
    }
}

// Grey with alpha, or RGB with any extra samples: the colour channels written as B, G, R or grey.
// The layout's fields are copied first: stores through a byte pointer could alias them.
void ChannelRow(const TiffLayout& l, const BYTE* src, BYTE* dst) {
    const bool deep = l.bitsPerSample == 16, grey = l.photometric != PHOTOMETRIC_RGB;
    const int size = deep ? 2 : 1, channels = grey ? 1 : 3, alpha = l.alpha, width = l.width;
    const int step = size * l.samples;
    if (!grey && !alpha) {
        deep ? SwapRgb<2>(src, step, width, dst) : SwapRgb<1>(src, step, width, dst);
        return;
    }
    for (int x = 0; x < width; ++x, src += step, dst += size * channels) {
        for (int c = 0; c < channels; ++c) {
            uint16_t v = Sample(src + size * (grey ? 0 : 2 - c), deep);
            if (alpha)
                v = Composite(v, Sample(src + size * channels, deep), alpha, deep);
            PutSample(dst + size * c, deep, v);
        }
    }
}

bool DirectRow(const TiffLayout& l) {
    return l.samples == 1 && l.bitsPerSample != 2;
}

void ConvertRow(const TiffLayout& l, BYTE* src, size_t bytes, BYTE* dst) {
    bool white = l.photometric == PHOTOMETRIC_MINISWHITE;
    if (white)
        Invert(src, bytes);
    if (DirectRow(l))
        return;
    if (l.bitsPerSample == 2)
        WidenTwoBits(src, l.width, l.photometric != PHOTOMETRIC_PALETTE, dst);
    else
        ChannelRow(l, src, dst);
}

bool DecodeNative(const TiffSource& source, const TiffLayout& l, DibSink* sink) {
    TIFF* tif = source.Handle();
    tmsize_t bytes = TIFFScanlineSize(tif);
    if (bytes <= 0)
        return false;
    std::vector<BYTE> buffer(DirectRow(l) ? 0 : size_t(bytes));
    for (int y = 0; y < l.height; ++y) {
        BYTE* row = sink->Row(y);
        BYTE* in = DirectRow(l) ? row : buffer.data();
        if (TIFFReadScanline(tif, in, uint32_t(y), 0) < 0 || source.Failed())
            return false;
        ConvertRow(l, in, size_t(bytes), row);
        sink->Commit(y);
    }
    return true;
}

// A band of whole rows assembled from one row of tiles.
class TileBand {
public:
    bool Start(TIFF* tif, const TiffLayout& l) {
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth_);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength_);
        pixelBits_ = size_t(l.bitsPerSample) * size_t(l.samples);
        rowBytes_ = (size_t(l.width) * pixelBits_ + 7) / 8;
        tileRowBytes_ = size_t(tileWidth_) * pixelBits_ / 8;
        tmsize_t tileBytes = TIFFTileSize(tif);
        if (tileLength_ == 0 || tileBytes <= 0 || size_t(tileBytes) > MaxDecodeBytes() ||
            tileRowBytes_ > size_t(tileBytes) / tileLength_ || tileLength_ > MaxDecodeBytes() / rowBytes_)
            return false;
        tile_.resize(size_t(tileBytes));
        band_.resize(rowBytes_ * tileLength_);
        return true;
    }

    // Reads the tiles whose top row is y0; false on a damaged tile.
    bool Read(TIFF* tif, const TiffLayout& l, int y0) {
        int rows = std::min(int(tileLength_), l.height - y0);
        for (int x0 = 0; x0 < l.width; x0 += int(tileWidth_)) {
            if (TIFFReadTile(tif, tile_.data(), uint32_t(x0), uint32_t(y0), 0, 0) < 0)
                return false;
            size_t columns = size_t(std::min(int(tileWidth_), l.width - x0));
            size_t bytes = (columns * pixelBits_ + 7) / 8, offset = size_t(x0) * pixelBits_ / 8;
            for (int r = 0; r < rows; ++r)
                std::memcpy(&band_[size_t(r) * rowBytes_ + offset], &tile_[size_t(r) * tileRowBytes_], bytes);
        }
        return true;
    }

    BYTE* Row(int r) { return &band_[size_t(r) * rowBytes_]; }
    size_t RowBytes() const { return rowBytes_; }
    int Length() const { return int(tileLength_); }

private:
    uint32_t tileWidth_ = 0, tileLength_ = 0;
    size_t pixelBits_ = 0, rowBytes_ = 0, tileRowBytes_ = 0;
    std::vector<BYTE> tile_, band_;
};

bool DecodeTiled(const TiffSource& source, const TiffLayout& l, DibSink* sink) {
    TIFF* tif = source.Handle();
    TileBand band;
    if (!band.Start(tif, l))
        return false;
    for (int y0 = 0; y0 < l.height; y0 += band.Length()) {
        if (!band.Read(tif, l, y0) || source.Failed())
            return false;
        for (int r = 0; r < band.Length() && y0 + r < l.height; ++r) {
            BYTE* row = sink->Row(y0 + r);
            BYTE* in = band.Row(r);
            if (DirectRow(l))
                in = static_cast<BYTE*>(std::memcpy(row, in, band.RowBytes()));
            ConvertRow(l, in, band.RowBytes(), row);
            sink->Commit(y0 + r);
        }
    }
    return true;
}

// Separate planes: a band of rows is one strip of every plane, each read whole and then interleaved
// into rows of pixels. Only 8 and 16-bit samples come here.
class PlaneBand {
public:
    bool Start(TIFF* tif, const TiffLayout& l) {
        uint32_t rows = 0;
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows);
        rows_ = int(std::min<uint32_t>(std::max<uint32_t>(rows, 1), uint32_t(l.height)));
        samples_ = l.samples;
        sampleBytes_ = size_t(l.bitsPerSample / 8);
        planeRow_ = size_t(l.width) * sampleBytes_;
        stripsPerPlane_ = (uint32_t(l.height) + uint32_t(rows_) - 1) / uint32_t(rows_);
        if (TIFFNumberOfStrips(tif) != stripsPerPlane_ * uint32_t(samples_) ||
            size_t(rows_) > MaxDecodeBytes() / (planeRow_ * size_t(samples_)))
            return false;
        planes_.resize(planeRow_ * size_t(rows_) * size_t(samples_));
        row_.resize(planeRow_ * size_t(samples_));
        return true;
    }

    // Reads strip `strip` of every plane, `rows` rows of each.
    bool Read(TIFF* tif, uint32_t strip, int rows) {
        tmsize_t want = tmsize_t(planeRow_ * size_t(rows));
        for (int p = 0; p < samples_; ++p)
            if (TIFFReadEncodedStrip(tif, strip + uint32_t(p) * stripsPerPlane_, Plane(p), want) != want)
                return false;
        return true;
    }

    // Row r of the band with its samples interleaved.
    BYTE* Row(int r) {
        size_t pixelBytes = sampleBytes_ * size_t(samples_), width = planeRow_ / sampleBytes_;
        for (int p = 0; p < samples_; ++p) {
            const BYTE* in = Plane(p) + size_t(r) * planeRow_;
            BYTE* out = row_.data() + size_t(p) * sampleBytes_;
            for (size_t x = 0; x < width; ++x, in += sampleBytes_, out += pixelBytes)
                std::memcpy(out, in, sampleBytes_);
        }
        return row_.data();
    }

    size_t RowBytes() const { return row_.size(); }
    int Rows() const { return rows_; }

private:
    BYTE* Plane(int p) { return planes_.data() + size_t(p) * planeRow_ * size_t(rows_); }

    int rows_ = 0, samples_ = 0;
    size_t sampleBytes_ = 0, planeRow_ = 0;
    uint32_t stripsPerPlane_ = 0;
    std::vector<BYTE> planes_, row_;
};

bool DecodePlanes(const TiffSource& source, const TiffLayout& l, DibSink* sink) {
    TIFF* tif = source.Handle();
    PlaneBand band;
    if (!band.Start(tif, l))
        return false;
    uint32_t strip = 0;
    for (int y0 = 0; y0 < l.height; y0 += band.Rows(), ++strip) {
        int rows = std::min(band.Rows(), l.height - y0);
        if (!band.Read(tif, strip, rows) || source.Failed())
            return false;
        for (int r = 0; r < rows; ++r) {
            ConvertRow(l, band.Row(r), band.RowBytes(), sink->Row(y0 + r));
            sink->Commit(y0 + r);
        }
    }
    return true;
}

void FillFacts(const TiffLayout& l, ImageFacts* facts) {
    facts->format = FileFormat::Tiff;
    facts->width = l.width;
    facts->height = l.height;
    facts->typeCode = l.type;
    facts->bitsPerPixel = l.bitsPerSample * l.samples;
    facts->dpmX = l.dpmX;
    facts->dpmY = l.dpmY;
}

// Counting pages walks every directory (libtiff stops at loops), so it comes after the first page
// is read, and what it complains about does not concern that page.
int PageCount(TIFF* tif) {
    return int(TIFFNumberOfDirectories(tif));
}
} // namespace

namespace {
// One-dimensional fax data is Modified Huffman rows; a writer that leaves out the EOL codes makes rows
// that libtiff's fax reader loses sync on. Read as run-length rows without EOLs or byte alignment, the
// same data decodes.
bool ReadFaxRowsWithoutEol(TIFF* tif, const TiffLayout& l) {
    uint32_t options = 0;
    TIFFGetField(tif, TIFFTAG_GROUP3OPTIONS, &options);
    return l.compression == COMPRESSION_CCITTFAX3 && !(options & GROUP3OPT_2DENCODING) &&
           TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTRLE) &&
           TIFFSetField(tif, TIFFTAG_FAXMODE, FAXMODE_NORTC | FAXMODE_NOEOL);
}

bool DecodeTiffAs(Bytes in, const DecodeOptions& options, bool faxWithoutEol, ImageFacts* facts,
                  HGLOBAL* dib) {
    TiffSource source(in);
    TiffLayout layout;
    if (!ReadTiffLayout(source, &layout) || !PlausibleSize(layout, in.size))
        return false;
    if (faxWithoutEol && !ReadFaxRowsWithoutEol(source.Handle(), layout))
        return false;
    FillFacts(layout, facts);
    OrientFacts(layout.orientation, facts);
    if (options.factsOnly) {
        facts->pageCount = PageCount(source.Handle());
        return true;
    }
    int minWidth = options.minWidth, minHeight = options.minHeight;
    StoredMinimum(layout.orientation, &minWidth, &minHeight);
    DibSink sink;
    if (!sink.Start(layout.type, layout.width, layout.height, layout.dpmX, layout.dpmY, &layout.palette,
                    minWidth, minHeight))
        return false;
    bool ok = !layout.native                 ? DecodeTiffRgba(source, layout, &sink)
              : TIFFIsTiled(source.Handle()) ? DecodeTiled(source, layout, &sink)
              : layout.separate              ? DecodePlanes(source, layout, &sink)
                                             : DecodeNative(source, layout, &sink);
    if (!ok || source.Failed())
        return false;
    facts->pageCount = PageCount(source.Handle());
    *dib = sink.Finish();
    return OrientDib(layout.orientation, dib);
}
} // namespace

bool DecodeTiff(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    if (DecodeTiffAs(in, options, false, facts, dib))
        return true;
    *dib = nullptr;
    return !options.factsOnly && DecodeTiffAs(in, options, true, facts, dib);
}

} // namespace viz::detail
