/*
 * Parses packed DIBs and allocates, copies and classifies them by type code. ViewBlock parses a
 * global block, and TypeOfBlock and DuplicateBlock rely on it to refuse invalid ones. AllocateDib
 * starts from DefaultPalette and lays the caller's colours over it before the codec's allocator
 * builds the block.
 */
#include "hostlib/image/dibview.h"

#include <algorithm>
#include <cstring>

namespace viz::img {

namespace {

// RGBQUAD lists blue, green, red, so {0, 0, 128, 0} is dark red.
const RGBQUAD kVga16[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

} // namespace

bool IsDeepType(int type) {
    return type == kImage48Bit || type == kImage16BitGrey;
}
bool IsGreyType(int type) {
    return type == kImage16Greys || type == kImage256Greys || type == kImage16BitGrey;
}

bool ViewBlock(HGLOBAL block, DibView* view) {
    *view = DibView{};
    size_t size = block ? GlobalSize(block) : 0;
    auto* base = static_cast<BYTE*>(block ? GlobalLock(block) : nullptr);
    if (!base)
        return false;
    GlobalUnlock(block); // blocks never move while they live
    if (!detail::ViewDib(base, size, view)) {
        *view = DibView{};
        return false;
    }
    return true;
}

int TypeOfInfo(const BITMAPINFO* info) {
    // Only the header and palette are read: the pixel check passes with an unbounded size.
    DibView view;
    if (!info || !detail::ViewDib(const_cast<BITMAPINFO*>(info), SIZE_MAX / 2, &view))
        return -1;
    return view.type;
}

int TypeOfBlock(HGLOBAL block) {
    DibView view;
    return ViewBlock(block, &view) ? view.type : -1;
}

void DefaultPalette(int type, RGBQUAD* out) {
    int entries = PaletteSizeForType(type);
    if (type == kImageBlackWhite || type == kImage16Greys || type == kImage256Greys) {
        std::memcpy(out, detail::GreyRamp(entries).colors, size_t(entries) * sizeof(RGBQUAD));
    } else if (type == kImage16Colors) {
        std::memcpy(out, kVga16, sizeof kVga16);
    } else if (type == kImage256Colors) {
        // A 6 x 6 x 6 colour cube followed by 40 greys between its grey steps.
        int i = 0;
        // Blue runs fastest, so a colour sits at r * 36 + g * 6 + b: r = 1, g = 2, b = 3 is entry
        // 51, with red 51, green 102, blue 153.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    out[i++] = RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0};
        // The cube ends at entry 215, which leaves 40 greys: k = 0 gives 255 / 41 = 6 and k = 39
        // gives 10200 / 41 = 248, so black and white stay with the cube.
        for (int k = 0; i < 256; ++k) {
            BYTE v = BYTE((k + 1) * 255 / 41);
            out[i++] = RGBQUAD{v, v, v, 0};
        }
    }
}

HGLOBAL AllocateDib(int type, int width, int height, const RGBQUAD* palette, int count, LONG dpmX,
                    LONG dpmY) {
    detail::Palette colors;
    colors.count = PaletteSizeForType(type);
    if (colors.count) {
        DefaultPalette(type, colors.colors);
        // A short palette leaves the default colours in the tail and a long one is cut: 20 entries
        // for a 16-colour type copy 16.
        if (palette && count > 0 && !IsGreyType(type))
            std::memcpy(colors.colors, palette, size_t(std::min(count, colors.count)) * sizeof(RGBQUAD));
    }
    // Images the library makes are bounded by the global block limit alone, not by the decode limit.
    return detail::AllocateDib(type, width, height, dpmX, dpmY, &colors, SIZE_MAX);
}

HGLOBAL DuplicateBlock(HGLOBAL block) {
    DibView view;
    if (!ViewBlock(block, &view))
        return nullptr;
    // The whole allocation is copied, with any bytes that follow the pixels.
    size_t size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    void* dst = copy ? GlobalLock(copy) : nullptr;
    if (!dst)
        return nullptr;
    std::memcpy(dst, view.header, size);
    GlobalUnlock(copy);
    return copy;
}

// The rectangle is changed even when the result is false and may end up inverted: left 50, right
// 80 at width 40 becomes left 50, right 40.
bool ClipRect(RECT* rect, int width, int height) {
    rect->left = std::max<LONG>(rect->left, 0);
    rect->top = std::max<LONG>(rect->top, 0);
    rect->right = std::min<LONG>(rect->right, width);
    rect->bottom = std::min<LONG>(rect->bottom, height);
    return rect->left < rect->right && rect->top < rect->bottom;
}

} // namespace viz::img
