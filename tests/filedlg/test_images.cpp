/*
 * Builds image files with computed contents, so a test gets the same picture for the same
 * arguments. The bitmap is filled in place inside a PViz image and saved through VIZ_SAVEDIB. The
 * PNGs gather their rows in a PngEncoding, pass through codectest::EncodePng and end in the shared
 * WriteBytes, whose byte limit is what breaks a file off.
 */
#include "tests/filedlg/test_images.h"

#include "hostlib/image/vizfuncs.h"
#include "platform/kernel/text/textcodec.h"
#include "tests/image_codec/encoders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace imagefiles {

bool WriteBmp(const std::string& path, int width, int height, LONG dpmX) {
    PViz image;
    if (!image.CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0))
        return false;
    BITMAPINFOHEADER* header = image.GetBIH();
    header->biXPelsPerMeter = dpmX;
    header->biYPelsPerMeter = dpmX;
    auto* bits = reinterpret_cast<BYTE*>(header) + header->biSize;
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16.
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bits + y * stride + x * 3;
            // The max keeps an image one pixel wide or high from dividing by zero.
            p[0] = BYTE(x * 255 / std::max(1, width - 1));
            p[1] = BYTE(y * 255 / std::max(1, height - 1));
            p[2] = BYTE((x + y) & 0xFF);
        }
    HGLOBAL block = image.GetHandle();
    return VIZ_SAVEDIB(&block, 1, 15, kernel::FromUtf8(path).c_str()) != FALSE;
}

namespace {

bool WriteBytes(const std::string& path, const codectest::Bytes& bytes, size_t keep) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(std::min(keep, bytes.size())));
    return bool(out);
}

} // namespace

bool WriteDeepPng(const std::string& path, int width, int height, int channels) {
    codectest::PngEncoding png;
    png.width = width;
    png.height = height;
    // In PNG, colour type 0 is greyscale and 2 is RGB.
    png.colorType = channels == 1 ? 0 : 2;
    png.bitDepth = 16;
    for (int i = 0; i < width * height * channels; ++i) {
        const int value = i * 3001 % 65536;
        // PNG stores 16-bit samples high byte first: 3001 becomes 0x0B, 0xB9.
        png.rows.push_back(static_cast<unsigned char>(value >> 8));
        png.rows.push_back(static_cast<unsigned char>(value & 0xFF));
    }
    const codectest::Bytes bytes = codectest::EncodePng(png);
    return WriteBytes(path, bytes, bytes.size());
}

bool WriteTruncatedPng(const std::string& path, int width, int height) {
    codectest::PngEncoding png;
    png.width = width;
    png.height = height;
    for (int i = 0; i < width * height * 3; ++i)
        png.rows.push_back(static_cast<unsigned char>(i * 7919 % 251));
    const codectest::Bytes bytes = codectest::EncodePng(png);
    return WriteBytes(path, bytes, bytes.size() / 2);
}

} // namespace imagefiles
