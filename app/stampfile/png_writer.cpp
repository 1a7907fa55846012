/*
 * Checks a sample buffer against its stated size and format, then writes it as a PNG through
 * libpng. Each row is first packed into the file's byte order, and libpng is then handed pointers
 * to the packed rows. Every failure comes back as false, including those that libpng reports by
 * jumping.
 */
#include "app/stampfile/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace stampfile {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// One row in the file's byte layout: 16-bit samples big-endian, as PNG stores them.
std::vector<png_byte> PackRow(const PngImage& image, int y) {
    const size_t count = static_cast<size_t>(image.width) * image.channels;
    const int bytes = image.bitDepth / 8;
    std::vector<png_byte> row(count * bytes);
    for (size_t i = 0; i < count; ++i) {
        // Samples of all rows lie end to end, so row y starts at y * count.
        uint16_t v = image.samples[static_cast<size_t>(y) * count + i];
        if (bytes == 2) {
            // The high byte goes first: 0x1234 becomes 12, 34 whatever the byte order of the
            // machine.
            row[2 * i] = static_cast<png_byte>(v >> 8);
            row[2 * i + 1] = static_cast<png_byte>(v & 0xFF);
        } else {
            // Only the low byte is kept, so 8-bit samples must already be in 0 to 255.
            row[i] = static_cast<png_byte>(v);
        }
    }
    return row;
}

} // namespace

bool WritePng(const std::string& path, const PngImage& image) {
    const size_t expected = static_cast<size_t>(image.width) * image.height * image.channels;
    // This runs before fopen, so a bad image does not truncate an existing file. A negative size
    // wraps in the product above but is caught by the sign tests.
    if (image.width <= 0 || image.height <= 0 || image.samples.size() != expected ||
        (image.bitDepth != 8 && image.bitDepth != 16) ||
        (image.channels != 1 && image.channels != 3 && image.channels != 4))
        return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < image.height; ++y)
        rows.push_back(PackRow(image, y));
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // libpng reports errors by a long jump to this point. The rows and pointers are built
    // beforehand, so the jump skips no destructors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth,
                 image.channels == 4   ? PNG_COLOR_TYPE_RGB_ALPHA
                 : image.channels == 3 ? PNG_COLOR_TYPE_RGB
                                       : PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Only the pointers are stored, so the rows must stay alive until png_write_png returns.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace stampfile
