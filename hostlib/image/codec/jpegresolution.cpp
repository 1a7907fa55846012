/*
 * Turns the density fields of a JFIF header or the resolution tags of an EXIF payload into dots
 * per metre, and looks up the EXIF orientation. Both EXIF readers first validate the payload into
 * a bounds-aware view and a directory offset, then walk that directory's 12-byte entries. Offsets
 * count from the TIFF header, six bytes into the payload.
 */
#include "hostlib/image/codec/jpegresolution.h"

#include "hostlib/image/codec/decoders.h"

#include <cstring>

namespace viz::detail {

namespace {
constexpr unsigned kTagXResolution = 0x011A;
constexpr unsigned kTagYResolution = 0x011B;
constexpr unsigned kTagResolutionUnit = 0x0128;
constexpr unsigned kTagOrientation = 0x0112;
constexpr unsigned kTypeShort = 3;
constexpr unsigned kTypeRational = 5;

// A TIFF structure inside the EXIF payload, every read bounds-checked.
struct TiffView {
    const unsigned char* data;
    size_t size;
    bool bigEndian;

    // Compares by subtraction, since offset + bytes could wrap for an offset taken from the file.
    bool Has(size_t offset, size_t bytes) const { return offset <= size && bytes <= size - offset; }
    // Unchecked, like U32: callers establish the range with Has first.
    unsigned U16(size_t o) const {
        return bigEndian ? unsigned(data[o] << 8 | data[o + 1]) : unsigned(data[o] | data[o + 1] << 8);
    }
    unsigned long U32(size_t o) const {
        return bigEndian ? (unsigned long)U16(o) << 16 | U16(o + 2)
                         : (unsigned long)U16(o + 2) << 16 | U16(o);
    }
};

bool Rational(const TiffView& t, size_t entry, double* value) {
    if (t.U16(entry + 2) != kTypeRational)
        return false;
    // Eight bytes do not fit the entry's four-byte value field, so that field holds the offset of
    // numerator and denominator.
    size_t offset = t.U32(entry + 8);
    if (!t.Has(offset, 8) || t.U32(offset + 4) == 0)
        return false;
    *value = double(t.U32(offset)) / double(t.U32(offset + 4));
    return true;
}

LONG ToDpm(double value, unsigned unit) {
    if (unit == 2)
        return DpmFromDpi(value);
    return unit == 3 ? DpmFromDpcm(value) : 0;
}

// The TIFF structure of an EXIF payload and the offset of its first directory.
bool OpenExif(const unsigned char* data, size_t size, TiffView* t, size_t* ifd) {
    // 14 is the 6-byte signature plus the 8-byte TIFF header, which keeps the read of the
    // directory offset in bounds.
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return false;
    *t = TiffView{data + 6, size - 6, data[6] == 'M'};
    if (!(std::memcmp(t->data, "II*\0", 4) == 0 || std::memcmp(t->data, "MM\0*", 4) == 0))
        return false;
    *ifd = t->U32(4);
    return t->Has(*ifd, 2);
}
} // namespace

bool JfifResolution(int unit, unsigned densityX, unsigned densityY, LONG* dpmX, LONG* dpmY) {
    if (unit != 1 && unit != 2)
        return false;
    *dpmX = unit == 1 ? DpmFromDpi(densityX) : DpmFromDpcm(densityX);
    *dpmY = unit == 1 ? DpmFromDpi(densityY) : DpmFromDpcm(densityY);
    return true;
}

int ExifOrientation(const unsigned char* data, size_t size) {
    TiffView t{};
    size_t ifd = 0;
    if (!OpenExif(data, size, &t, &ifd))
        return 1;
    unsigned count = t.U16(ifd);
    // With the directory at 8, entry 2 starts at 8 + 2 + 24 = 34. An overstated count ends at the
    // first entry that does not fit.
    for (unsigned i = 0; i < count && t.Has(ifd + 2 + 12 * i, 12); ++i) {
        size_t entry = ifd + 2 + 12 * i;
        if (t.U16(entry) == kTagOrientation && t.U16(entry + 2) == kTypeShort && t.U32(entry + 4) >= 1)
            return int(t.U16(entry + 8));
    }
    return 1;
}

bool ExifResolution(const unsigned char* data, size_t size, LONG* dpmX, LONG* dpmY) {
    TiffView t{};
    size_t ifd = 0;
    if (!OpenExif(data, size, &t, &ifd))
        return false;
    unsigned count = t.U16(ifd);
    double x = 0, y = 0;
    unsigned unit = 2; // inches unless the file says otherwise
    bool haveX = false, haveY = false;
    // Conversion waits until the walk ends, because the unit may follow the values it applies to.
    for (unsigned i = 0; i < count && t.Has(ifd + 2 + 12 * i, 12); ++i) {
        size_t entry = ifd + 2 + 12 * i;
        unsigned tag = t.U16(entry);
        if (tag == kTagXResolution)
            haveX = Rational(t, entry, &x);
        else if (tag == kTagYResolution)
            haveY = Rational(t, entry, &y);
        else if (tag == kTagResolutionUnit && t.U16(entry + 2) == kTypeShort)
            unit = t.U16(entry + 8);
    }
    if (!haveX)
        return false;
    *dpmX = ToDpm(x, unit);
    *dpmY = ToDpm(haveY ? y : x, unit);
    // An unknown unit converts to 0 and so counts as no resolution, though both outputs have been
    // written.
    return *dpmX != 0;
}

} // namespace viz::detail
