#include "tests/filedlg/test_images.h"

#include "app/stampfile/png_writer.h"
#include "hostlib/image/vizfuncs.h"

#include <algorithm>
#include <filesystem>

namespace imagefiles {

bool WriteBmp(const std::string& path, int width, int height, LONG dpmX) {
    PViz image;
    if (!image.CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0))
        return false;
    BITMAPINFOHEADER* header = image.GetBIH();
    header->biXPelsPerMeter = dpmX;
    header->biYPelsPerMeter = dpmX;
    auto* bits = reinterpret_cast<BYTE*>(header) + header->biSize;
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = bits + y * stride + x * 3;
            p[0] = BYTE(x * 255 / std::max(1, width - 1));
            p[1] = BYTE(y * 255 / std::max(1, height - 1));
            p[2] = BYTE((x + y) & 0xFF);
        }
    HGLOBAL block = image.GetHandle();
    return VIZ_SAVEDIB(&block, 1, 15, std::filesystem::path(path).wstring().c_str()) != FALSE;
}

bool WriteDeepPng(const std::string& path, int width, int height, int channels) {
    stampfile::PngImage png;
    png.width = width;
    png.height = height;
    png.channels = channels;
    png.bitDepth = 16;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                png.samples.push_back(uint16_t((x * 997 + y * 131 + c * 20000) & 0xFFFF));
    return stampfile::WritePng(path, png);
}

bool WriteTruncatedPng(const std::string& path, int width, int height) {
    stampfile::PngImage png;
    png.width = width;
    png.height = height;
    for (int i = 0; i < width * height * 3; ++i)
        png.samples.push_back(uint16_t((i * 7919) & 0xFF));
    if (!stampfile::WritePng(path, png))
        return false;
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    return true;
}

} // namespace imagefiles
