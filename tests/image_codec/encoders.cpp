/*
 * Builds complete PNG, JPEG, TIFF and GIF files in memory from plain descriptions of their pixels
 * and settings, using libpng, libjpeg, libtiff and giflib. PNG and JPEG are written straight to
 * memory; TIFF and GIF go to a temporary file that is read back and deleted. Each encoder keeps to
 * its library's order: settings first, then rows, then the closing call that completes the file.
 * Rows are found by stride alone, so the caller's data must be packed to match the stated size and
 * depth.
 */
#include "tests/image_codec/encoders.h"

#include "tests/image_codec/testutil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

namespace codectest {

// The process id keeps parallel test processes apart and the counter keeps names within one
// process apart. Nothing is created on disk.
std::string TempPath(const std::string& suffix) {
    static int counter = 0;
    return (std::filesystem::temp_directory_path() /
            ("codec_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + suffix))
        .string();
}

namespace {
Bytes TakeFile(const std::string& path) {
    Bytes bytes = ReadBytes(path);
    std::remove(path.c_str());
    return bytes;
}

// libpng hands over the file in pieces of varying length; each is appended to the vector
// registered as its io pointer.
void PngWriteToVector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Needed although it does nothing: given a null flush function, libpng would use its default,
// which treats the io pointer as a FILE.
void PngFlush(png_structp) {}
} // namespace

Bytes EncodePng(const PngEncoding& s) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, so it has to be set before the calls
    // that follow; the jump becomes an exception.
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error("png encode");
    png_set_write_fn(png, &out, PngWriteToVector, PngFlush);
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(s.palette.data()),
                     int(s.palette.size() / 3));
    // A negative unit leaves the chunk out, while 0 is a real value, the unknown unit, and is
    // written.
    if (s.physUnit >= 0)
        png_set_pHYs(png, info, s.physX, s.physY, s.physUnit);
    png_write_info(png, info);
    // Taken from the header fields and rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes.
    size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(size_t(s.height));
    for (int y = 0; y < s.height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(s.rows.data()) + rowBytes * size_t(y);
    // Takes full rows for interlaced images too and makes the seven passes from them itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes EncodeJpeg(const JpegEncoding& s) {
    jpeg_compress_struct c;
    jpeg_error_mgr errors;
    // Set before the compressor is created, because creation can already report errors.
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    // Starting from null makes the library allocate the buffer; it stays the caller's to free,
    // after the bytes are copied out.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(s.width);
    c.image_height = JDIMENSION(s.height);
    c.input_components = s.components;
    c.in_color_space = s.components == 1 ? JCS_GRAYSCALE : s.components == 3 ? JCS_RGB : JCS_CMYK;
    // Depends on the input colour space set above and resets the other parameters, so every later
    // choice must come after it.
    jpeg_set_defaults(&c);
    if (s.components == 4)
        jpeg_set_colorspace(&c, s.ycck ? JCS_YCCK : JCS_CMYK);
    jpeg_set_quality(&c, s.quality, TRUE);
    // JFIF covers only grey and YCbCr, so four-component files go without it. Setting the colour
    // space also sets this flag, hence the order.
    c.write_JFIF_header = s.jfif && s.components != 4 ? TRUE : FALSE;
    c.density_unit = UINT8(s.densityUnit);
    c.X_density = UINT16(s.densityX);
    c.Y_density = UINT16(s.densityY);
    if (s.progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Extra markers are accepted only between the start of compression and the first row; APP1 is
    // where Exif data lives.
    if (!s.exif.empty())
        jpeg_write_marker(&c, JPEG_APP0 + 1, s.exif.data(), unsigned(s.exif.size()));
    size_t stride = size_t(s.width) * s.components;
    // The library advances next_scanline as it takes rows, which moves the loop on.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(s.samples.data() + stride * c.next_scanline);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    free(buffer);
    return out;
}

namespace {
// Each tile cut from the packed rows; the parts of edge tiles outside the image stay zero.
void WriteTiles(TIFF* tif, const TiffEncoding& s, size_t stride) {
    size_t pixelBits = size_t(s.samples) * s.bitsPerSample;
    // Divides exactly because TIFF tile sides are multiples of 16: 16 one-bit pixels take 2 bytes.
    size_t tileStride = size_t(s.tileSize) * pixelBits / 8;
    for (int y0 = 0; y0 < s.height; y0 += s.tileSize)
        for (int x0 = 0; x0 < s.width; x0 += s.tileSize) {
            Bytes tile(tileStride * size_t(s.tileSize), 0);
            size_t columns = size_t(std::min(s.tileSize, s.width - x0));
            // An edge tile copies only the columns it has: width 20 with 16-pixel tiles leaves 4,
            // which at 1 bit round up to one byte.
            size_t bytes = (columns * pixelBits + 7) / 8;
            for (int r = 0; r < s.tileSize && y0 + r < s.height; ++r)
                std::memcpy(&tile[size_t(r) * tileStride],
                            &s.data[size_t(y0 + r) * stride + x0 * pixelBits / 8], bytes);
            TIFFWriteTile(tif, tile.data(), uint32_t(x0), uint32_t(y0), 0, 0);
        }
}
// Plane after plane, each row of one sample cut from the interleaved rows.
void WritePlanes(TIFF* tif, const TiffEncoding& s, size_t stride) {
    // Samples are moved as whole bytes, so the depth must be a multiple of 8. For 16-bit RGB,
    // sample 1 of pixel 2 starts at (2 * 3 + 1) * 2 = 14.
    size_t sampleBytes = size_t(s.bitsPerSample / 8);
    Bytes row(size_t(s.width) * sampleBytes);
    for (int p = 0; p < s.samples; ++p)
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x)
                std::memcpy(&row[size_t(x) * sampleBytes],
                            &s.data[size_t(y) * stride + (size_t(x) * s.samples + p) * sampleBytes],
                            sampleBytes);
            TIFFWriteScanline(tif, row.data(), uint32_t(y), uint16_t(p));
        }
}
} // namespace

Bytes EncodeTiff(const TiffEncoding& s) {
    std::string path = TempPath(".tif");
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(s.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(s.height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(s.samples));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(s.bitsPerSample));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(s.photometric));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(s.compression));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG,
                 uint16_t(s.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG));
    if (s.tileSize) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, uint32_t(s.tileSize));
        TIFFSetField(tif, TIFFTAG_TILELENGTH, uint32_t(s.tileSize));
    } else {
        // Zero rows per strip means one strip for the whole image.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(s.rowsPerStrip ? s.rowsPerStrip : s.height));
    }
    if (s.resolutionUnit) {
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, uint16_t(s.resolutionUnit));
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, s.xResolution);
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, s.yResolution);
    }
    if (s.orientation > 0)
        TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(s.orientation));
    // Zero is a valid kind, unspecified, so only a negative value omits the tag. The sample count
    // must already be set, as libtiff checks against it.
    if (s.extraSample >= 0) {
        uint16_t kind = uint16_t(s.extraSample);
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    // The map holds all reds, then all greens, then all blues: 768 values give three tables of
    // 256. libtiff takes their length from the bit depth set earlier.
    if (!s.colourMap.empty()) {
        size_t n = s.colourMap.size() / 3;
        TIFFSetField(tif, TIFFTAG_COLORMAP, s.colourMap.data(), s.colourMap.data() + n,
                     s.colourMap.data() + 2 * n);
    }
    size_t stride = (size_t(s.width) * s.samples * s.bitsPerSample + 7) / 8;
    if (s.tileSize)
        WriteTiles(tif, s, stride);
    else if (s.separatePlanes)
        WritePlanes(tif, s, stride);
    else
        for (int y = 0; y < s.height; ++y)
            TIFFWriteScanline(tif, const_cast<unsigned char*>(s.data.data()) + stride * size_t(y),
                              uint32_t(y), 0);
    // Closing writes the directory, so the file is complete only after this.
    TIFFClose(tif);
    return TakeFile(path);
}

Bytes EncodeGif(const GifEncoding& s) {
    std::string path = TempPath(".gif");
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // The colour table must hold three bytes for each of its 2^bits entries.
    ColorMapObject* map = GifMakeMapObject(1 << s.bits, reinterpret_cast<const GifColorType*>(s.rgb.data()));
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, s.width, s.height, s.bits, 0, map);
    // The control block applies to the image that follows it, so it comes first. Its bytes are the
    // transparency flag, a two-byte delay and the transparent index.
    if (s.transparent >= 0) {
        GifByteType control[4] = {1, 0, 0, GifByteType(s.transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, 0, 0, s.width, s.height, s.interlaced, nullptr);
    // Interlaced frames are stored in pass order.
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    // With ten rows the passes write 0 and 8, then 4, then 2 and 6, then the odd rows, each row
    // once.
    for (int pass = 0; pass < (s.interlaced ? 4 : 1); ++pass)
        for (int y = s.interlaced ? start[pass] : 0; y < s.height; y += s.interlaced ? step[pass] : 1)
            EGifPutLine(gif, const_cast<GifPixelType*>(s.indices.data()) + size_t(y) * s.width, s.width);
    EGifCloseFile(gif, &error);
    // giflib made its own copy of the map for the screen, so this one is still ours to free.
    GifFreeMapObject(map);
    return TakeFile(path);
}

} // namespace codectest
