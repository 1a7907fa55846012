/*
 * Converts between surfaces of 0x00RRGGBB pixels and PNG files through libpng. Writing packs the
 * pixels to RGB bytes, encodes them into a temporary file and renames that over the target.
 * Reading decodes to RGBA bytes and then packs the colours into the surface. A libpng error jumps
 * back into EncodeRgb or DecodeRgba, which clean up and return false with a message that WritePng
 * or ReadPng puts into the caller's error text.
 */
#include "platform/present/png_io.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace present {
namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// libpng reports errors by longjmp back to the setjmp in EncodeRgb or DecodeRgba; only libpng's own C
// frames lie in between, so no destructor is skipped.
void PngErrorHandler(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text)
        *text = message;
    png_longjmp(png, 1);
}

void PngWarningHandler(png_structp, png_const_charp) {}

// Packs three bytes per pixel with no row padding: 0x00112233 becomes 11 22 33, and the top byte
// is dropped.
std::vector<png_byte> RgbRows(const gdi::Surface& surface) {
    std::vector<png_byte> rgb(size_t(surface.width) * size_t(surface.height) * 3);
    png_byte* out = rgb.data();
    for (uint32_t pixel : surface.pixels) {
        *out++ = png_byte(pixel >> 16);
        *out++ = png_byte(pixel >> 8);
        *out++ = png_byte(pixel);
    }
    return rgb;
}

bool EncodeRgb(FILE* file, int width, int height, png_byte* rgb, std::string& message) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, PngErrorHandler, PngWarningHandler);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        message = "out of memory";
        return false;
    }
    // The braces still choose the size constructor, as a size_t does not convert to a pointer. At
    // width 10, row 2 starts at byte 60.
    std::vector<png_bytep> rows{size_t(height)};
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = rgb + size_t(y) * size_t(width) * 3;
    bool ok = false;
    // Zero on the first pass. An error in the calls below returns here with 1, so ok stays false
    // and the structs are still destroyed.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

// Asks libpng for 8-bit RGBA whatever the file holds.
void RequestRgba(png_structp png, png_infop info) {
    // Palette, low-bit grey and transparency data are expanded, and opaque alpha is added where
    // the image has none, so each pixel takes the four bytes DecodeRgba allots. The update call
    // comes last because it applies the requests above to the row layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool DecodeRgba(FILE* file, std::vector<png_byte>& rgba, int& width, int& height, std::string& message) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, PngErrorHandler, PngWarningHandler);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        message = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows;
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // Must come before png_read_info, which checks the header against these limits. They bound
        // the buffer below to 16384 x 16384 x 4 bytes, or 1 GiB.
        png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
        png_read_info(png, info);
        RequestRgba(png, info);
        width = int(png_get_image_width(png, info));
        height = int(png_get_image_height(png, info));
        // Sized before the row pointers are taken, since a later resize could move the buffer.
        rgba.resize(size_t(width) * size_t(height) * 4);
        rows.resize(size_t(height));
        for (int y = 0; y < height; ++y)
            rows[size_t(y)] = rgba.data() + size_t(y) * size_t(width) * 4;
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

} // namespace

bool WritePng(const gdi::Surface& surface, const std::string& path, std::string* error) {
    if (surface.width <= 0 || surface.height <= 0) {
        SetError(error, "cannot write an empty surface to " + path);
        return false;
    }
    std::string tmp = path + ".tmp";
    File file(std::fopen(tmp.c_str(), "wb"));
    if (!file) {
        SetError(error, "cannot create " + tmp);
        return false;
    }
    std::vector<png_byte> rgb = RgbRows(surface);
    std::string message;
    bool ok = EncodeRgb(file.get(), surface.width, surface.height, rgb.data(), message);
    // Closed by hand to learn whether the last buffered bytes reached the file. fclose stands left
    // of && so that it runs after a failed encode too, and release() keeps the deleter from
    // closing the file again.
    ok = std::fclose(file.release()) == 0 && ok;
    // A screenshot appears whole or not at all, so a reader never sees a half-written file.
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(tmp.c_str());
    // The message is empty when closing or renaming failed rather than libpng, so the detail is
    // left out.
    SetError(error, "cannot write " + path + (message.empty() ? "" : ": " + message));
    return false;
}

bool ReadPng(const std::string& path, gdi::Surface& surface, std::string* error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        SetError(error, "cannot open " + path);
        return false;
    }
    std::vector<png_byte> rgba;
    int width = 0, height = 0;
    std::string message;
    if (!DecodeRgba(file.get(), rgba, width, height, message)) {
        SetError(error, path + ": " + (message.empty() ? "not a PNG file" : message));
        return false;
    }
    // Touched only after a complete decode, so a failed read leaves the caller's surface as it
    // was.
    surface.Resize(width, height);
    const png_byte* in = rgba.data();
    for (uint32_t& pixel : surface.pixels) {
        pixel = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        in += 4;
    }
    return true;
}

gdi::Surface CropSurface(const gdi::Surface& surface, const RECT& rect) {
    // On a 100x100 surface, left -5, top 2, right 10, bottom 8 gives a 10x6 part starting at
    // (0,2). A rectangle wholly outside gives a default surface.
    int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
    int right = std::min<int>(rect.right, surface.width), bottom = std::min<int>(rect.bottom, surface.height);
    if (right <= left || bottom <= top)
        return gdi::Surface();
    gdi::Surface part(right - left, bottom - top);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(surface.Row(top + y) + left, part.width, part.Row(y));
    return part;
}

} // namespace present
