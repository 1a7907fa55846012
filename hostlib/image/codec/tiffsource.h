// A TIFF opened from memory through libtiff, its messages kept from stderr: an error while reading
// pixels turns the decode into a failure, warnings are dropped.
#pragma once

#include "hostlib/image/codec/decoders.h"
#include "hostlib/image/codec/dib.h"

#include <tiffio.h>

namespace viz::detail {

class TiffSource {
public:
    explicit TiffSource(Bytes in);
    TiffSource(const TiffSource&) = delete;
    TiffSource& operator=(const TiffSource&) = delete;
    ~TiffSource();

    TIFF* Handle() const { return tif_; }
    bool Failed() const { return failed_ || !tif_; }
    size_t Size() const { return in_.size; }

    // libtiff's callbacks reach the source through these.
    Bytes in_;
    uint64_t pos_ = 0;
    bool failed_ = false;

private:
    TIFF* tif_ = nullptr;
};

// What the first directory says, and how its pixels are read.
struct TiffLayout {
    int width = 0;
    int height = 0;
    int bitsPerSample = 0;
    int samples = 0;
    int photometric = 0;
    int compression = 1;
    int alpha = 0;         // 0 none, 1 associated, 2 unassociated (first extra sample)
    bool native = false;   // rows read by scanline; otherwise through libtiff's RGBA interface
    bool separate = false; // each sample in a plane of its own
    int type = -1;
    int orientation = 1; // as the Orientation tag gives it (see orientation.h)
    Palette palette;
    LONG dpmX = 0;
    LONG dpmY = 0;
};

bool ReadTiffLayout(const TiffSource& source, TiffLayout* layout);
bool DecodeTiffRgba(const TiffSource& source, const TiffLayout& layout, class DibSink* sink);

} // namespace viz::detail
