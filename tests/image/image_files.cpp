/*
 * Draws one synthetic photo-like picture at a given size and stores it as a BMP, PNG or JPEG. Rows
 * are made one at a time as 16-bit B, G, R samples, and each writer reorders and narrows them for
 * its format. The noise state runs from pixel to pixel through a pointer, so rows must be drawn
 * from the top down, starting from the same seed, for the formats to show the same picture. The
 * fixture at the end gives each test a temporary folder for such files.
 */
#include "tests/image/image_files.h"

#include "hostlib/image/pixelrow.h"
#include "hostlib/image/vizfuncs.h"

#include <png.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <unistd.h>
#include <vector>

namespace imagetest {

namespace fs = std::filesystem;

namespace {

// 96 dpi in pixels per metre: 96 / 0.0254 = 3779.5, rounded up.
constexpr LONG kDpm96 = 3780;

// 16-bit B, G, R of the picture at (x, y): gradients, a disc, a bar and seeded noise.
void PhotoPixel(int x, int y, int width, int height, uint32_t* noise, uint16_t* bgr) {
    *noise = *noise * 1664525u + 1013904223u;
    // The top 12 bits of the state give 0 to 4095, shifted here to -2048 to 2047.
    int n = int(*noise >> 20) - 2048; // about +-3 % of full scale
    // At 300 x 200 the disc is centred on (100, 100) with radius 50, and the bar covers columns
    // 201 to 224.
    long dx = x - width / 3, dy = y - height / 2, r = std::min(width, height) / 4;
    bool disc = dx * dx + dy * dy<r * r, bar = x> width * 2 / 3 && x < width * 2 / 3 + width / 12;
    // The products are computed in int, which holds for x up to 42949 (times 50000) and y up to
    // 47721 (times 45000).
    int base[3] = {x * 50000 / width + 4000, y * 45000 / height + 9000,
                   (x + y) * 30000 / (width + height) + 20000};
    if (disc)
        base[0] = 60000 - base[0] / 2, base[2] = 8000;
    if (bar)
        base[1] = 3000;
    // Noise grows from blue to red by the factor c + 1. Green in the bar can reach 3000 - 2 x 2048
    // = -1096, which without the clamp would wrap to a bright 64440.
    for (int c = 0; c < 3; ++c)
        bgr[c] = uint16_t(std::clamp(base[c] + n * (c + 1), 0, 65535));
}

// Moves the noise state on by `width` steps, so skipping or repeating a row changes the rows after
// it.
std::vector<uint16_t> PhotoRow(int y, int width, int height, uint32_t* noise) {
    std::vector<uint16_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x)
        PhotoPixel(x, y, width, height, noise, &row[size_t(x) * 3]);
    return row;
}

bool SaveBmp(const SampleFile& file, int type, int width, int height) {
    auto photo = PhotoImage(1, width, height);
    PViz image;
    // The 1 x 1 image only fixes the target type; the conversion then brings in the photo's size
    // and pixels.
    if (type != 1 && (!image.CreateImage(type, 1, 1, 0, nullptr, 0, 0, 15, 0, 0) ||
                      !image.ConvertImage(photo.get(), 0, 0, 0, nullptr, 0, 100)))
        return false;
    PViz& saved = type == 1 ? *photo : image;
    saved.GetBIH()->biXPelsPerMeter = saved.GetBIH()->biYPelsPerMeter = kDpm96;
    // The handle is borrowed: the photo or the converted image still owns the block and outlives
    // the save.
    HGLOBAL dib = saved.GetHandle();
    return VIZ_SAVEDIB(&dib, 1, 15, file.path.c_str());
}

// PNG rows are big-endian and R, G, B (or grey) in file order.
std::vector<png_byte> PngRow(const std::vector<uint16_t>& bgr, int width, SampleKind kind) {
    std::vector<png_byte> row;
    for (int x = 0; x < width; ++x) {
        const uint16_t* p = &bgr[size_t(x) * 3];
        if (kind == SampleKind::Png24) {
            for (int c : {2, 1, 0})
                row.push_back(png_byte(viz::img::To8(p[c])));
        } else if (kind == SampleKind::Png48) {
            // High byte first, then the low byte left by the narrowing cast: 0x1234 is stored as
            // 0x12, 0x34.
            for (int c : {2, 1, 0})
                row.push_back(png_byte(p[c] >> 8)), row.push_back(png_byte(p[c]));
        } else {
            uint16_t grey = viz::img::Luma16(p[0], p[1], p[2]);
            row.push_back(png_byte(grey >> 8)), row.push_back(png_byte(grey));
        }
    }
    return row;
}

bool SavePng(const SampleFile& file, int width, int height) {
    FILE* out = std::fopen(fs::path(file.path).string().c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    bool grey = file.kind == SampleKind::PngGrey16;
    // Depth and colour type must agree with the bytes PngRow makes for the same kind, since libpng
    // takes the row length from this header.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), file.kind == SampleKind::Png24 ? 8 : 16,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The resolution has to be set before png_write_info, which writes the header chunks.
    png_set_pHYs(png, info, kDpm96, kDpm96, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The same seed as in PhotoImage, so a PNG shows the same picture as a BMP of that size.
    uint32_t noise = 7;
    for (int y = 0; y < height; ++y) {
        std::vector<png_byte> row = PngRow(PhotoRow(y, width, height, &noise), width, file.kind);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so its result is part of whether the
    // file was written.
    return std::fclose(out) == 0;
}

bool SaveJpeg(const SampleFile& file, int width, int height) {
    FILE* out = std::fopen(fs::path(file.path).string().c_str(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    bool grey = file.kind == SampleKind::JpegGrey;
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that comes first. They also reset the
    // density, so the 96 dpi is set after them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.density_unit = 1, cinfo.X_density = 96, cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    uint32_t noise = 7;
    std::vector<JSAMPLE> row;
    for (int y = 0; y < height; ++y) {
        std::vector<uint16_t> bgr = PhotoRow(y, width, height, &noise);
        row.clear();
        for (int x = 0; x < width; ++x) {
            const uint16_t* p = &bgr[size_t(x) * 3];
            if (grey)
                row.push_back(viz::img::To8(viz::img::Luma16(p[0], p[1], p[2])));
            else
                for (int c : {2, 1, 0})
                    row.push_back(viz::img::To8(p[c]));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Expects image_height rows to have been written, and flushes the last of the data, so it
    // comes before the destroy and the close.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

} // namespace

// On failure the pointer is still not null but the picture is missing, so callers that need pixels
// should check the image itself.
std::unique_ptr<PViz> PhotoImage(int type, int width, int height) {
    auto image = std::make_unique<PViz>();
    viz::img::DibView view;
    if (!image->CreateImage(type, width, height, 0, nullptr, 0, 0, 15, 0, 0) ||
        !viz::img::ViewBlock(image->GetHandle(), &view))
        return image;
    uint32_t noise = 7;
    for (int y = 0; y < height; ++y)
        viz::img::EncodeRow16(view, y, 0, width, PhotoRow(y, width, height, &noise).data(), nullptr);
    return image;
}

bool WriteSample(const SampleFile& file, int width, int height) {
    switch (file.kind) {
    case SampleKind::Bmp24:
        return SaveBmp(file, 1, width, height);
    case SampleKind::Bmp8:
        return SaveBmp(file, 3, width, height);
    case SampleKind::Bmp1:
        return SaveBmp(file, 0, width, height);
    case SampleKind::Png24:
    case SampleKind::Png48:
    case SampleKind::PngGrey16:
        return SavePng(file, width, height);
    case SampleKind::Jpeg:
    case SampleKind::JpegGrey:
        return SaveJpeg(file, width, height);
    }
    return false;
}

void ImageFolderTest::SetUp() {
    // The prefix differs from the one in the other file tests, so the two folders stay apart even
    // within one process.
    folder = fs::temp_directory_path() / ("pviz_files_" + std::to_string(::getpid()));
    fs::create_directories(folder);
}

void ImageFolderTest::TearDown() {
    fs::remove_all(folder);
}

} // namespace imagetest
