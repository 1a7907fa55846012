/*
 * Encodes pixels to PNG in memory with libpng. Both public overloads check their input, then
 * supply a packer that writes one row of file bytes; Encode sets up libpng and the row buffer, and
 * WriteRows pulls rows through the packer from the top down. Output and error text reach the
 * caller through a Target that libpng's callbacks look up.
 */
#include "platform/present/png_encode.h"

#include <png.h>

#include <functional>

namespace present {
namespace {

// Fills the file's bytes of row y.
using RowPacker = std::function<void(int y, png_byte* row)>;

struct Target {
    std::string* bytes;
    std::string message;
};

void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// libpng reports errors by longjmp back to the setjmp in WriteRows; only libpng's own C frames lie in
// between, so no destructor is skipped.
void PngErrorHandler(png_structp png, png_const_charp message) {
    static_cast<Target*>(png_get_error_ptr(png))->message = message;
    // libpng requires that an error handler does not return, so the jump must stay the last step.
    png_longjmp(png, 1);
}

void PngWarningHandler(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<Target*>(png_get_io_ptr(png))->bytes->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// Nothing with a destructor lives in this frame, so the longjmp of an error leaves nothing behind.
bool WriteRows(png_structp png, png_infop info, int width, int height, int depth, int colourType,
               const RowPacker& pack, png_byte* row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        pack(y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

bool Encode(int width, int height, int depth, int channels, const RowPacker& pack, std::string* bytes,
            std::string* error) {
    Target target{bytes, {}};
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, PngErrorHandler, PngWarningHandler);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Covers both failures: a null png is accepted here, and a png whose info could not be
        // made is freed.
        png_destroy_write_struct(&png, nullptr);
        SetError(error, "out of memory");
        return false;
    }
    // Failures before this point leave the caller's bytes untouched; from here on they are
    // replaced, or left empty on an error.
    bytes->clear();
    png_set_write_fn(png, &target, AppendBytes, NoFlush);
    // One buffer serves every row: 10 RGB pixels at 16 bits take 10 * 3 * 2 = 60 bytes. It belongs
    // to this frame because a vector in WriteRows could be skipped by the longjmp.
    std::vector<png_byte> row(size_t(width) * size_t(channels) * size_t(depth / 8));
    const int colourType = channels == 4   ? PNG_COLOR_TYPE_RGB_ALPHA
                           : channels == 3 ? PNG_COLOR_TYPE_RGB
                                           : PNG_COLOR_TYPE_GRAY;
    const bool written = WriteRows(png, info, width, height, depth, colourType, pack, row.data());
    png_destroy_write_struct(&png, &info);
    if (!written) {
        bytes->clear();
        SetError(error, target.message);
    }
    return written;
}

} // namespace

bool EncodePng(const gdi::Surface& surface, std::string* bytes, std::string* error) {
    if (surface.width <= 0 || surface.height <= 0) {
        SetError(error, "an empty surface");
        return false;
    }
    auto pack = [&](int y, png_byte* row) {
        // Pixels hold red, green and blue from bit 16 down, and the top byte is ignored:
        // 0x00112233 is written as 11 22 33.
        const uint32_t* pixels = surface.Row(y);
        for (int x = 0; x < surface.width; ++x) {
            *row++ = png_byte(pixels[x] >> 16);
            *row++ = png_byte(pixels[x] >> 8);
            *row++ = png_byte(pixels[x]);
        }
    };
    return Encode(surface.width, surface.height, 8, 3, pack, bytes, error);
}

bool EncodePng(const PngImage& image, std::string* bytes, std::string* error) {
    const bool shape = image.width > 0 && image.height > 0 && (image.bitDepth == 8 || image.bitDepth == 16) &&
                       (image.channels == 1 || image.channels == 3 || image.channels == 4);
    // The packer reads samples without bounds checks, so the count must match exactly. Multiplying
    // as size_t keeps a large image from overflowing int.
    if (!shape ||
        image.samples.size() != size_t(image.width) * size_t(image.height) * size_t(image.channels)) {
        SetError(error, "not an image the encoder takes");
        return false;
    }
    const size_t count = size_t(image.width) * size_t(image.channels);
    // 16-bit samples go big-endian, as PNG stores them.
    auto pack = [&](int y, png_byte* row) {
        const uint16_t* in = image.samples.data() + size_t(y) * count;
        for (size_t i = 0; i < count; ++i) {
            // At 16 bits 0x1234 is written as 12 34; at 8 bits only the low byte is kept, so
            // samples should stay within 255.
            if (image.bitDepth == 16)
                *row++ = png_byte(in[i] >> 8);
            *row++ = png_byte(in[i]);
        }
    };
    return Encode(image.width, image.height, image.bitDepth, image.channels, pack, bytes, error);
}

} // namespace present
