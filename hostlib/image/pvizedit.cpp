// PViz pixel editing: copying rectangles, filling, masks and combining through a mask.
#include "hostlib/image/pviz.h"

#include "hostlib/image/fastpaths.h"
#include "hostlib/image/mix24.h"
#include "hostlib/image/pixelrow.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace viz::img;

namespace {

// Equal indexes mean equal colours only when count and entries agree byte for byte, the reserved
// byte included.
bool SamePalette(const DibView& a, const DibView& b) {
    return a.colorCount == b.colorCount &&
           std::memcmp(a.colors, b.colors, size_t(a.colorCount) * sizeof(RGBQUAD)) == 0;
}

// Copies stored values without decoding them, so both views need the same layout and palette. The
// caller has already clipped the rectangle to both images.
void CopyRaw(const DibView& src, int sx, int sy, const DibView& dst, int dx, int dy, int w, int h) {
    int bits = BitsForType(src.type);
    for (int y = 0; y < h; ++y) {
        const BYTE* from = src.Row(sy + y);
        BYTE* to = dst.Row(dy + y);
        // From 8 bits up a pixel fills whole bytes and a row can be moved in one piece. Below
        // that, source and destination columns may start at different places within a byte, so
        // indexes move one by one.
        if (bits >= 8) {
            size_t bytes = size_t(bits / 8);
            std::memcpy(to + size_t(dx) * bytes, from + size_t(sx) * bytes, size_t(w) * bytes);
        } else {
            for (int x = 0; x < w; ++x)
                SetIndex(to, bits, dx + x, GetIndex(from, bits, sx + x));
        }
    }
}

// Goes through 16-bit samples so that deep types keep their precision; 8-bit samples come back
// unchanged, as 200 becomes 51400 and rounds to 200 again.
void CopyConverted(const DibView& src, int sx, int sy, const DibView& dst, int dx, int dy, int w, int h) {
    std::unique_ptr<PaletteMapper> mapper = MapperFor(dst);
    std::vector<uint16_t> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        DecodeRow16(src, sy + y, sx, w, row.data());
        EncodeRow16(dst, dy + y, dx, w, row.data(), mapper.get());
    }
}

// Mixes `source` into `target`: weight 0 keeps the target, 255 takes the source.
void MixRow(uint16_t* target, const uint16_t* source, const uint8_t* weight, int count) {
    for (int i = 0; i < count * 3; ++i) {
        // Three samples share one weight. With target 1000, source 2000 and weight 100 the result
        // is (155000 + 200000 + 127) / 255 = 1392. The largest sum, 65535 * 255 + 127, fits in 32
        // bits.
        unsigned a = weight[i / 3];
        target[i] = uint16_t((target[i] * (255u - a) + source[i] * a + 127u) / 255u);
    }
}

} // namespace

BOOL PViz::CopyRect(const PViz* pSource, const POINT* pDest, const RECT* pRect, int) {
    // Source and destination may overlap within one image, so reading goes to a private copy. The
    // copy has another address, so the call nests only once.
    if (pSource == this) {
        PViz copy(*this);
        return CopyRect(&copy, pDest, pRect, 0);
    }
    DibView src, dst;
    if (!pSource || !ViewBlock(pSource->Block(), &src) || !ViewBlock(Block(), &dst))
        return FALSE;
    // Taken once both views are valid and before the first write, so statistics kept under the old
    // number are not reused.
    Revise();
    RECT r = pRect ? *pRect : RECT{0, 0, src.width, src.height};
    POINT d = pDest ? *pDest : POINT{0, 0};
    // The destination point follows the rectangle's clipped left and top edges.
    d.x += std::max<LONG>(0, -r.left), d.y += std::max<LONG>(0, -r.top);
    // A rectangle wholly outside the source leaves nothing to copy, which counts as success.
    if (!ClipRect(&r, src.width, src.height))
        return TRUE;
    int sx = r.left, sy = r.top, w = r.right - r.left, h = r.bottom - r.top;
    // A negative destination cuts the same amount off the source side: d.x = -3 with w = 10 starts
    // 3 columns further right in the source and copies 7.
    if (d.x < 0)
        sx -= d.x, w += d.x, d.x = 0;
    if (d.y < 0)
        sy -= d.y, h += d.y, d.y = 0;
    // The right and bottom edges need only a smaller size, as the origin is already inside; a
    // destination beyond the edge gives zero or less and ends below.
    w = std::min(w, dst.width - int(d.x)), h = std::min(h, dst.height - int(d.y));
    if (w <= 0 || h <= 0)
        return TRUE;
    // Types without a colour table need only the same type. Types with one must also match in
    // palette, otherwise the copied indexes would show other colours.
    if (src.type == dst.type && (src.colorCount == 0 || SamePalette(src, dst)))
        CopyRaw(src, sx, sy, dst, d.x, d.y, w, h);
    else
        CopyConverted(src, sx, sy, dst, d.x, d.y, w, h);
    return TRUE;
}

BOOL PViz::FillRect(const RECT* pRect, ULONGLONG rgb) {
    DibView view;
    if (!ViewBlock(Block(), &view))
        return FALSE;
    Revise();
    RECT r = pRect ? *pRect : RECT{0, 0, view.width, view.height};
    if (!ClipRect(&r, view.width, view.height))
        return TRUE;
    int w = r.right - r.left;
    // One row is prepared and written to each line, so the colour is worked out once. Samples are
    // in B, G, R order: 0x00FF8000 gives 0, 32896, 65535.
    std::vector<uint16_t> row(size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[size_t(x) * 3] = To16(unsigned(rgb & 0xff));
        row[size_t(x) * 3 + 1] = To16(unsigned((rgb >> 8) & 0xff));
        row[size_t(x) * 3 + 2] = To16(unsigned((rgb >> 16) & 0xff));
    }
    std::unique_ptr<PaletteMapper> mapper = MapperFor(view);
    for (int y = r.top; y < r.bottom; ++y)
        EncodeRow16(view, y, r.left, w, row.data(), mapper.get());
    return TRUE;
}

BOOL PViz::GenerateImageMask(PViz* pMask, int nTolerance, DWORD rgb) {
    DibView view, mask;
    // The mask object gives up its block for the new one, so it cannot be the image being tested.
    if (!pMask || pMask == this || !ViewBlock(Block(), &view))
        return FALSE;
    HGLOBAL block = AllocateDib(viz::kImage256Greys, view.width, view.height, nullptr, 0,
                                view.header->biXPelsPerMeter, view.header->biYPelsPerMeter);
    // Also catches a failed allocation, with pMask still unchanged.
    if (!ViewBlock(block, &mask))
        return FALSE;
    int want[3] = {int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff)};
    // A negative tolerance acts as 0, which accepts only the exact colour after rounding to 8
    // bits.
    int tolerance = std::max(nTolerance, 0);
    std::vector<uint8_t> row(size_t(view.width) * 3);
    for (int y = 0; y < view.height; ++y) {
        DecodeRow8(view, y, 0, view.width, row.data());
        BYTE* out = mask.Row(y);
        for (int x = 0; x < view.width; ++x) {
            const uint8_t* p = &row[size_t(x) * 3];
            bool match = std::abs(p[0] - want[0]) <= tolerance && std::abs(p[1] - want[1]) <= tolerance &&
                         std::abs(p[2] - want[2]) <= tolerance;
            // In an 8-bit grey image the stored byte is the brightness, so it is written directly.
            out[x] = match ? 255 : 0;
        }
    }
    // The mask owns the block from here and gets a new revision; this image was only read and
    // keeps its own.
    pMask->Replace(block);
    return TRUE;
}

BOOL PViz::CombineImage(const PViz* pSource, const PViz* pMask, const POINT* pOffset, const RECT* pRect,
                        VIZPROGRESSPROC, LPARAM, int nStrength) {
    // Source or mask may be this image, whose rows change while they are still being read. One
    // copy stands in for either or both, and the nested call does not come here again.
    if (pSource == this || pMask == this) {
        PViz copy(*this);
        return CombineImage(pSource == this ? &copy : pSource, pMask == this ? &copy : pMask, pOffset, pRect,
                            nullptr, 0, nStrength);
    }
    DibView dst, src, mask;
    if (!pSource || !ViewBlock(Block(), &dst) || !ViewBlock(pSource->Block(), &src))
        return FALSE;
    Revise();
    // Without a mask, or with one that gives no view, each pixel counts as clear and the source
    // comes in at full strength scale.
    bool masked = pMask && ViewBlock(pMask->Block(), &mask);
    POINT o = pOffset ? *pOffset : POINT{0, 0};
    RECT r = pRect ? *pRect : RECT{0, 0, dst.width, dst.height};
    // The area the source covers, in this image's coordinates. The mask shares its origin, so it
    // can only shorten the right and bottom edges.
    RECT cover{o.x, o.y, o.x + src.width, o.y + src.height};
    if (masked)
        cover.right = std::min<LONG>(cover.right, o.x + mask.width),
        cover.bottom = std::min<LONG>(cover.bottom, o.y + mask.height);
    r.left = std::max(r.left, cover.left), r.top = std::max(r.top, cover.top);
    r.right = std::min(r.right, cover.right), r.bottom = std::min(r.bottom, cover.bottom);
    // No common area means no pixel to touch, which is success.
    if (!ClipRect(&r, dst.width, dst.height))
        return TRUE;
    unsigned strength = unsigned(std::clamp(nStrength, 0, 100));
    int w = r.right - r.left;
    // When both images are 24-bit and the mask is absent or 8-bit grey, the stored bytes can be
    // mixed as they are, without decoding rows. Other combinations take the general loop below.
    if (FastPathsEnabled() && dst.type == viz::kImageTrueColor && src.type == viz::kImageTrueColor &&
        (!masked || mask.type == viz::kImage256Greys)) {
        uint8_t weights[256];
        MaskWeights(strength, weights);
        // Subtracting the offset turns a position in this image into one in the source or mask;
        // the clipping above keeps it from being negative.
        for (int y = r.top; y < r.bottom; ++y)
            MixRow24(dst.Row(y) + size_t(r.left) * 3, src.Row(y - o.y) + size_t(r.left - o.x) * 3,
                     masked ? mask.Row(y - o.y) + (r.left - o.x) : nullptr, weights, w);
        return TRUE;
    }
    // Both sides are mixed as 16-bit samples, so deep images do not lose precision. The mask needs
    // only 8 bits.
    std::vector<uint16_t> here(size_t(w) * 3), there(size_t(w) * 3);
    std::vector<uint8_t> maskRow(size_t(w) * 3), weight(static_cast<size_t>(w));
    std::unique_ptr<PaletteMapper> mapper = MapperFor(dst);
    for (int y = r.top; y < r.bottom; ++y) {
        DecodeRow16(dst, y, r.left, w, here.data());
        DecodeRow16(src, y - o.y, r.left - o.x, w, there.data());
        if (masked)
            DecodeRow8(mask, y - o.y, r.left - o.x, w, maskRow.data());
        for (int x = 0; x < w; ++x) {
            const uint8_t* m = &maskRow[size_t(x) * 3];
            unsigned clear = masked ? 255u - Luma8(m[0], m[1], m[2]) : 255u;
            // The mask says what to keep, so its inverse is the source's share. Mask 55 leaves
            // 200, and at strength 50 the weight is (200 * 50 + 50) / 100 = 100.
            weight[size_t(x)] = uint8_t((clear * strength + 50) / 100);
        }
        MixRow(here.data(), there.data(), weight.data(), w);
        EncodeRow16(dst, y, r.left, w, here.data(), mapper.get());
    }
    return TRUE;
}
