/*
 * Moves pixels between memory and PNG files and cuts rectangles out of surfaces. Both writers
 * share one template that encodes into memory through EncodePng, then writes the bytes to a
 * temporary file and renames it. Reading lets libpng fill an RGBA buffer and repacks that into the
 * surface, which is resized only once the decode has succeeded. Failures come back as false, with
 * a text in the caller's string if one was given.
 */
#include "platform/present/png_io.h"

#include "platform/present/png_encode.h"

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

// libpng reports errors by longjmp back to the setjmp in DecodeRgba; only libpng's own C
// frames lie in between, so no destructor is skipped.
void PngErrorHandler(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text)
        *text = message;
    // libpng requires that an error handler does not return, so control leaves here for the
    // setjmp.
    png_longjmp(png, 1);
}

void PngWarningHandler(png_structp, png_const_charp) {}

// A file appears whole or not at all, so a reader never sees a half-written one.
bool WriteWhole(const std::string& bytes, const std::string& path, std::string* error) {
    std::string tmp = path + ".tmp";
    File file(std::fopen(tmp.c_str(), "wb"));
    if (!file) {
        SetError(error, "cannot create " + tmp);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // release() gives up ownership, so the deleter does not close the stream a second time. fclose
    // stands first so that it runs even after a short write, and its result counts because
    // buffered bytes may fail only when flushed here.
    ok = std::fclose(file.release()) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(tmp.c_str());
    SetError(error, "cannot write " + path);
    return false;
}

// Encoding finishes before any file is created, so pixels that cannot be encoded leave an existing
// file at the path untouched.
template <typename Pixels>
bool EncodeAndWrite(const Pixels& pixels, const std::string& path, std::string* error) {
    std::string bytes, message;
    if (!EncodePng(pixels, &bytes, &message)) {
        SetError(error, "cannot write " + path + ": " + message);
        return false;
    }
    return WriteWhole(bytes, path, error);
}

// Asks libpng for 8-bit RGBA whatever the file holds.
void RequestRgba(png_structp png, png_infop info) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Only images without alpha get the 0xff byte; each pixel then takes four bytes, as the row
    // pointers in DecodeRgba assume.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool DecodeRgba(FILE* file, std::vector<png_byte>& rgba, int& width, int& height, std::string& message) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, PngErrorHandler, PngWarningHandler);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, since info is also null when png is.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        message = "out of memory";
        return false;
    }
    // Constructed before setjmp, so a longjmp does not skip its destructor. For a similar reason
    // ok changes only after the last read call that can jump, which keeps its value defined after
    // an error.
    std::vector<png_bytep> rows;
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
        png_read_info(png, info);
        RequestRgba(png, info);
        width = int(png_get_image_width(png, info));
        height = int(png_get_image_height(png, info));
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
    return EncodeAndWrite(surface, path, error);
}

bool WritePng(const PngImage& image, const std::string& path, std::string* error) {
    return EncodeAndWrite(image, path, error);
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
    surface.Resize(width, height);
    const png_byte* in = rgba.data();
    for (uint32_t& pixel : surface.pixels) {
        // The bytes 0x12 0x34 0x56 0xff become 0x00123456; the step of four passes over the alpha.
        pixel = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
        in += 4;
    }
    return true;
}

gdi::Surface CropSurface(const gdi::Surface& surface, const RECT& rect) {
    // Right and bottom are exclusive. On a 100 by 100 surface, a rect from (-10, 90) to (30, 120)
    // clips to (0, 90) and (30, 100), giving 30 by 10 pixels.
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
