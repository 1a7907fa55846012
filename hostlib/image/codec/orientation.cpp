/*
 * Turns a decoded block by building a second one and fetching, for each displayed pixel, the
 * stored pixel that belongs there. SwapsAxes decides the exchange of width and height for the
 * facts, the thumbnail minimum and the new block alike, so the three agree.
 */
#include "hostlib/image/codec/orientation.h"

#include "hostlib/image/codec/dib.h"

#include <cstring>
#include <utility>

namespace viz::detail {

namespace {
struct Point {
    int x, y;
};

// The stored pixel shown at displayed (x, y); w and h are the stored size.
Point StoredPixel(int orientation, int x, int y, int w, int h) {
    // Going from displayed to stored coordinates fills each target pixel exactly once. With a
    // stored 4 x 3 image and orientation 6, displayed (0, 0) comes from stored (0, 2), the bottom
    // left corner, and displayed (2, 0) from (0, 0).
    switch (orientation) {
    case 2:
        return {w - 1 - x, y};
    case 3:
        return {w - 1 - x, h - 1 - y};
    case 4:
        return {x, h - 1 - y};
    case 5:
        return {y, x};
    case 6:
        return {y, h - 1 - x};
    case 7:
        return {w - 1 - y, h - 1 - x};
    case 8:
        return {w - 1 - y, x};
    }
    return {x, y};
}

// Pixels of 1 and 4 bits sit most significant first; wider ones are whole bytes.
unsigned GetBits(const BYTE* row, int x, int bits) {
    // At 4 bits, x = 3 gives bit 12: byte 1, shift 0, its low half.
    size_t bit = size_t(x) * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

void PutBits(BYTE* row, int x, int bits, unsigned value) {
    size_t bit = size_t(x) * bits;
    unsigned shift = unsigned(8 - bits - bit % 8);
    // The old field is cleared first and its neighbours in the byte are kept; value must fit in
    // the given bits.
    row[bit / 8] = BYTE((row[bit / 8] & ~(((1u << bits) - 1) << shift)) | value << shift);
}

void CopyPixels(int orientation, const DibImage& from, const DibImage& to) {
    int bits = BitsForType(from.type);
    size_t bytes = size_t(bits / 8);
    for (int y = 0; y < to.height; ++y) {
        BYTE* out = to.Row(y);
        for (int x = 0; x < to.width; ++x) {
            Point s = StoredPixel(orientation, x, y, from.width, from.height);
            const BYTE* in = from.Row(s.y);
            if (bits < 8)
                PutBits(out, x, bits, GetBits(in, s.x, bits));
            else
                std::memcpy(out + size_t(x) * bytes, in + size_t(s.x) * bytes, bytes);
        }
    }
}
} // namespace

int ValidOrientation(int orientation) {
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

bool SwapsAxes(int orientation) {
    return ValidOrientation(orientation) >= 5;
}

void OrientFacts(int orientation, ImageFacts* facts) {
    if (!SwapsAxes(orientation))
        return;
    // A second call would undo the exchange, so the facts must still be in stored axes here.
    std::swap(facts->width, facts->height);
    std::swap(facts->dpmX, facts->dpmY);
}

void StoredMinimum(int orientation, int* minWidth, int* minHeight) {
    if (SwapsAxes(orientation))
        std::swap(*minWidth, *minHeight);
}

bool OrientDib(int orientation, HGLOBAL* dib) {
    orientation = ValidOrientation(orientation);
    if (orientation == 1 || !*dib)
        return *dib != nullptr;
    DibImage from, to;
    void* data = GlobalLock(*dib);
    bool ok = data && ViewDib(data, GlobalSize(*dib), &from);
    HGLOBAL turned = nullptr;
    if (ok) {
        bool swap = SwapsAxes(orientation);
        Palette palette;
        palette.count = from.colorCount;
        for (int i = 0; i < from.colorCount && i < 256; ++i)
            palette.colors[i] = from.colors[i];
        const BITMAPINFOHEADER& h = *from.header;
        turned = AllocateDib(from.type, swap ? from.height : from.width, swap ? from.width : from.height,
                             swap ? h.biYPelsPerMeter : h.biXPelsPerMeter,
                             swap ? h.biXPelsPerMeter : h.biYPelsPerMeter, from.colors ? &palette : nullptr);
        void* out = turned ? GlobalLock(turned) : nullptr;
        ok = out && ViewDib(out, GlobalSize(turned), &to);
        if (ok)
            CopyPixels(orientation, from, to);
        if (out)
            GlobalUnlock(turned);
    }
    // The view in from points into this block, so it stays locked until the copy is done.
    if (data)
        GlobalUnlock(*dib);
    // The source block goes on success and failure alike; the caller's handle then names the new
    // block or is NULL.
    GlobalFree(*dib);
    *dib = ok ? turned : nullptr;
    if (!ok && turned)
        GlobalFree(turned);
    return ok;
}

} // namespace viz::detail
