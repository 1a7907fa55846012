// BMP decoding: uncompressed rows of every depth, bit fields, and the embedded JPEG and PNG forms.
#include "hostlib/image/codec/bmpheader.h"
#include "hostlib/image/codec/bmprle.h"
#include "hostlib/image/codec/dibsink.h"
#include "hostlib/image/codec/pagesbehind.h"
#include "hostlib/image/codec/pixelrows.h"

#include <cstdint>
#include <cstring>

namespace viz::detail {

namespace {
inline BYTE FieldTo8(DWORD pixel, const BitField& f) {
    if (f.bits == 0)
        return 0;
    // Narrow channels scale by rounding, wide ones keep their top 8 bits.
    DWORD v = (pixel & f.mask) >> f.shift;
    if (f.bits >= 8)
        return BYTE(v >> (f.bits - 8));
    DWORD max = (DWORD(1) << f.bits) - 1;
    return BYTE((v * 255 + max / 2) / max);
}

DWORD BitFieldPixel(const unsigned char* src, int bytes) {
    return bytes == 2 ? ReadLe16(src) : ReadLe32(src);
}

// With alpha the colour is composited on white, as PNG, TIFF and GIF transparency is.
void BitFieldRow(const BmpLayout& l, bool alpha, const unsigned char* src, BYTE* out) {
    int bytes = l.bits / 8, step = l.type == kImage32Bit ? 4 : 3;
    for (int x = 0; x < l.width; ++x, src += bytes, out += step) {
        DWORD pixel = BitFieldPixel(src, bytes);
        out[0] = FieldTo8(pixel, l.blue);
        out[1] = FieldTo8(pixel, l.green);
        out[2] = FieldTo8(pixel, l.red);
        if (alpha) {
            BYTE a = FieldTo8(pixel, l.alpha);
            for (int c = 0; c < 3; ++c)
                out[c] = OverWhite(out[c], a);
        }
    }
}

// Files that carry an alpha mask but leave the channel at 0 everywhere do not use it: shown as they are.
bool UsesAlpha(Bytes in, const BmpLayout& l) {
    if (!l.alpha.mask)
        return false;
    int bytes = l.bits / 8;
    const unsigned char* row = in.data + l.pixelOffset;
    for (int y = 0; y < l.height; ++y, row += BmpStride(l))
        for (int x = 0; x < l.width; ++x)
            if (BitFieldPixel(row + size_t(x) * bytes, bytes) & l.alpha.mask)
                return true;
    return false;
}

// Stored rows whose layout equals the block's are copied; the rest are converted.
void StoredRow(const BmpLayout& l, bool alpha, const unsigned char* src, BYTE* out) {
    if (l.bits == 2) {
        WidenTwoBits(src, l.width, false, out);
    } else if (l.bits <= 8 || l.bits == 24 || l.type == kImage32KColors || l.type == kImage64KColors) {
        std::memcpy(out, src, BmpStride(l));
    } else if (l.compression == BI_RGB) { // 32-bit B, G, R, unused
        std::memcpy(out, src, BmpStride(l));
        for (int x = 0; x < l.width; ++x)
            out[4 * x + 3] = 0;
    } else {
        BitFieldRow(l, alpha, src, out);
    }
}

// Rows are read in the file's order, and the mapped pages behind them go back as they are passed.
void DecodeStored(Bytes in, const BmpLayout& l, DibSink* sink) {
    size_t stride = BmpStride(l);
    bool alpha = UsesAlpha(in, l);
    PagesBehind behind(in);
    const unsigned char* src = in.data + l.pixelOffset;
    for (int row = 0; row < l.height; ++row, src += stride) {
        int y = l.topDown ? row : l.height - 1 - row;
        StoredRow(l, alpha, src, sink->Row(y));
        sink->Commit(y);
        behind.Passed(src);
    }
}

} // namespace

bool DecodeBmp(Bytes in, const DecodeOptions& options, ImageFacts* facts, HGLOBAL* dib) {
    BmpLayout layout;
    if (!ParseBmp(in, &layout))
        return false;
    if (layout.compression == kBmpJpeg || layout.compression == kBmpPng) {
        Bytes inner{in.data + layout.pixelOffset, layout.pixelBytes};
        bool ok = layout.compression == kBmpJpeg ? DecodeJpeg(inner, options, facts, dib)
                                                 : DecodePng(inner, options, facts, dib);
        facts->format = FileFormat::Bmp;
        if (facts->dpmX == 0 && facts->dpmY == 0) {
            facts->dpmX = layout.dpmX;
            facts->dpmY = layout.dpmY;
        }
        return ok;
    }
    facts->format = FileFormat::Bmp;
    facts->width = layout.width;
    facts->height = layout.height;
    facts->typeCode = layout.type;
    facts->bitsPerPixel = layout.bits;
    facts->dpmX = layout.dpmX;
    facts->dpmY = layout.dpmY;
    if (options.factsOnly)
        return true;
    DibSink sink;
    if (!sink.Start(layout.type, layout.width, layout.height, layout.dpmX, layout.dpmY, &layout.palette,
                    options.minWidth, options.minHeight))
        return false;
    if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4 || layout.compression == kBmpRle24) {
        if (!DecodeBmpRle(in, layout, &sink))
            return false;
    } else {
        DecodeStored(in, layout, &sink);
    }
    *dib = sink.Finish();
    return *dib != nullptr;
}

} // namespace viz::detail
