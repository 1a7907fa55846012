// How a TIFF's first directory maps to a block type, and which files libtiff's RGBA interface reads.
#include "hostlib/image/codec/tiffsource.h"

#include "hostlib/image/codec/orientation.h"

namespace viz::detail {

namespace {
bool Uint16Field(TIFF* tif, ttag_t tag, int* out) {
    uint16_t value = 0;
    if (!TIFFGetFieldDefaulted(tif, tag, &value))
        return false;
    *out = value;
    return true;
}

int AlphaKind(TIFF* tif) {
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0 || !kinds)
        return 0;
    return kinds[0] == EXTRASAMPLE_ASSOCALPHA ? 1 : kinds[0] == EXTRASAMPLE_UNASSALPHA ? 2 : 0;
}

void Resolution(TIFF* tif, TiffLayout* layout) {
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (!TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x))
        return;
    if (!TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y))
        y = x;
    layout->dpmX = unit == RESUNIT_INCH ? DpmFromDpi(x) : unit == RESUNIT_CENTIMETER ? DpmFromDpcm(x) : 0;
    layout->dpmY = unit == RESUNIT_INCH ? DpmFromDpi(y) : unit == RESUNIT_CENTIMETER ? DpmFromDpcm(y) : 0;
}

// Colour maps hold 16-bit values; some old writers stored 8-bit ones, recognised by no value over 255.
bool ReadColourMap(TIFF* tif, int bits, Palette* palette) {
    uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b)
        return false;
    int count = 1 << bits;
    bool eightBit = true;
    for (int i = 0; i < count; ++i)
        eightBit = eightBit && r[i] < 256 && g[i] < 256 && b[i] < 256;
    auto to8 = [eightBit](uint16_t v) { return BYTE(eightBit ? v : (unsigned(v) * 255 + 32767) / 65535); };
    for (int i = 0; i < count; ++i)
        palette->colors[i] = RGBQUAD{to8(b[i]), to8(g[i]), to8(r[i]), 0};
    palette->count = count;
    return true;
}

int GreyType(int bits) {
    return bits == 1    ? kImageBlackWhite
           : bits == 16 ? kImage16BitGrey
           : bits == 8  ? kImage256Greys
                        : kImage16Greys;
}

// Tiles are read a row of them at a time, cut at whole bytes: a tile must start on a byte.
bool TilesCutAtBytes(TIFF* tif, const TiffLayout* l) {
    uint32_t tileWidth = 0, tileLength = 0;
    return TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth) &&
           TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength) && tileWidth > 0 && tileLength > 0 &&
           (uint64_t(tileWidth) * l->bitsPerSample * l->samples) % 8 == 0;
}

// The files read row by row: strips or tiles of interleaved unsigned samples, or strips of separate
// planes, with a depth and colour model that map directly to a block type. Everything else goes
// through the RGBA interface.
bool ChooseNative(TIFF* tif, TiffLayout* l, int planar, int sampleFormat) {
    l->separate = planar == PLANARCONFIG_SEPARATE && l->samples > 1;
    if ((l->separate && TIFFIsTiled(tif)) || sampleFormat != SAMPLEFORMAT_UINT ||
        l->compression == COMPRESSION_JPEG || l->compression == COMPRESSION_OJPEG ||
        (TIFFIsTiled(tif) && !TilesCutAtBytes(tif, l)))
        return false;
    int bits = l->bitsPerSample;
    bool depthOk = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
    switch (l->photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        if (!depthOk || (l->samples != 1 && !(l->samples == 2 && l->alpha && bits >= 8)))
            return false;
        l->type = GreyType(bits);
        l->palette = GreyRamp(bits == 1 ? 2 : bits == 8 || bits == 16 ? 256 : 16);
        return true;
    case PHOTOMETRIC_PALETTE:
        if (!depthOk || bits == 16 || l->samples != 1 || !ReadColourMap(tif, bits, &l->palette))
            return false;
        l->type = PaletteType(bits == 2 ? 4 : bits, l->palette);
        return true;
    case PHOTOMETRIC_RGB:
        if ((bits != 8 && bits != 16) || l->samples < 3)
            return false;
        l->type = bits == 16 ? kImage48Bit : kImageTrueColor;
        return true;
    }
    return false;
}
} // namespace

bool ReadTiffLayout(const TiffSource& source, TiffLayout* l) {
    TIFF* tif = source.Handle();
    uint32_t width = 0, height = 0;
    int planar = 0, sampleFormat = 0;
    if (source.Failed() || !TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) || !AcceptableSize(width, height) ||
        !Uint16Field(tif, TIFFTAG_BITSPERSAMPLE, &l->bitsPerSample) ||
        !Uint16Field(tif, TIFFTAG_SAMPLESPERPIXEL, &l->samples) ||
        !Uint16Field(tif, TIFFTAG_PLANARCONFIG, &planar) ||
        !Uint16Field(tif, TIFFTAG_COMPRESSION, &l->compression) ||
        !Uint16Field(tif, TIFFTAG_SAMPLEFORMAT, &sampleFormat))
        return false;
    l->width = int(width);
    l->height = int(height);
    uint16_t photometric = 0;
    l->photometric = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) ? photometric
                     : l->samples >= 3                                    ? PHOTOMETRIC_RGB
                                                                          : PHOTOMETRIC_MINISBLACK;
    // Alpha exists only where a sample beyond the colour channels holds it: a file may claim an extra
    // sample (Matteing, ExtraSamples) that its samples per pixel leave no room for.
    int colourChannels = l->photometric == PHOTOMETRIC_RGB ? 3 : 1;
    l->alpha = l->samples > colourChannels ? AlphaKind(tif) : 0;
    Resolution(tif, l);
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    l->orientation = ValidOrientation(orientation);
    l->native = ChooseNative(tif, l, planar, sampleFormat);
    if (!l->native) {
        char message[1024];
        if (!TIFFRGBAImageOK(tif, message))
            return false;
        l->type = kImageTrueColor;
    }
    return !source.Failed();
}

} // namespace viz::detail
