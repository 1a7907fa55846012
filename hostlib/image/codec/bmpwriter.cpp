// Writes a packed DIB as a BMP file: 1-bit, 8-bit and 24-bit blocks as they are, every other type as
// 24-bit.
#include "hostlib/image/codec/codec.h"

#include "hostlib/image/codec/dib.h"
#include "hostlib/image/codec/pixelrows.h"
#include "platform/kernel/text/textcodec.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace viz {

namespace {
// Emits the low byte first whatever the host's byte order, so 0x4D42 in two bytes comes out as 42
// 4D, the letters BM.
void PutLe(std::vector<BYTE>& out, DWORD value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(BYTE(value >> (8 * i)));
}

int OutputBits(int type) {
    return type == kImageBlackWhite ? 1 : (type == kImage256Colors || type == kImage256Greys) ? 8 : 24;
}

// File header, info header and palette.
std::vector<BYTE> Headers(const detail::DibImage& image, int bits, const detail::Palette& palette) {
    // Only 1-bit and 8-bit output carries a palette, written at full size. Two entries put the
    // pixels at offset 62, 256 entries at 1078, and 24-bit output starts them at 54.
    int entries = bits <= 8 ? 1 << bits : 0;
    DWORD pixelOffset = DWORD(14 + 40 + entries * 4);
    DWORD imageBytes = DWORD(detail::RowStride(bits, image.width) * size_t(image.height));
    std::vector<BYTE> out;
    PutLe(out, 0x4D42, 2);
    PutLe(out, pixelOffset + imageBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, pixelOffset, 4);
    PutLe(out, 40, 4);
    PutLe(out, DWORD(image.width), 4);
    // A positive height declares bottom-up rows, which is the order WriteRows emits them in.
    PutLe(out, DWORD(image.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, DWORD(bits), 2);
    PutLe(out, BI_RGB, 4);
    PutLe(out, imageBytes, 4);
    PutLe(out, DWORD(image.header->biXPelsPerMeter), 4);
    PutLe(out, DWORD(image.header->biYPelsPerMeter), 4);
    PutLe(out, DWORD(entries), 4);
    PutLe(out, 0, 4);
    for (int i = 0; i < entries; ++i) {
        const RGBQUAD& c = palette.colors[i];
        out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, 0});
    }
    return out;
}

bool WriteRows(std::FILE* file, const detail::DibImage& image, int bits, const detail::Palette& palette) {
    size_t stride = detail::RowStride(bits, image.width);
    std::vector<BYTE> row(stride, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        // The plain copy relies on the DIB having the output depth, so that both strides agree.
        // OutputBits gives 24 for every type it does not keep, and those rows need converting
        // first.
        if (bits == 24 && image.type != kImageTrueColor)
            detail::RowToBgr(image.type, palette.colors, image.Row(y), image.width, row.data());
        else
            std::memcpy(row.data(), image.Row(y), stride);
        if (std::fwrite(row.data(), 1, stride, file) != stride)
            return false;
    }
    return true;
}

bool WriteImage(const std::string& path, const detail::DibImage& image) {
    detail::Palette palette;
    palette.count = image.colorCount;
    if (image.colors)
        std::memcpy(palette.colors, image.colors, size_t(image.colorCount) * sizeof(RGBQUAD));
    int bits = OutputBits(image.type);
    std::vector<BYTE> headers = Headers(image, bits, palette);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(headers.data(), 1, headers.size(), file) == headers.size() &&
              WriteRows(file, image, bits, palette);
    // The close comes first in the expression so that it runs even after a failed write. It also
    // flushes buffered data, so a full disk may show up only here; after any failure the partial
    // file is removed.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}
} // namespace

bool WriteBmp(const std::wstring& path, HGLOBAL dib) {
    void* data = GlobalLock(dib);
    detail::DibImage image;
    // The view points into the locked block, so the unlock has to wait until WriteImage has
    // returned.
    bool ok =
        data && detail::ViewDib(data, GlobalSize(dib), &image) && WriteImage(kernel::ToUtf8(path), image);
    if (data)
        GlobalUnlock(dib);
    return ok;
}

} // namespace viz
