#include "hostlib/image/dibview.h"

#include <algorithm>
#include <cstring>

namespace viz::img {

namespace {

constexpr DWORD kMask565[3] = {0xF800, 0x07E0, 0x001F};
constexpr DWORD kMask555[3] = {0x7C00, 0x03E0, 0x001F};

bool IsGreyRamp(const RGBQUAD* colors, int count, int entries) {
    if (count != entries)
        return false;
    int step = 255 / (entries - 1);
    for (int i = 0; i < entries; ++i) {
        const RGBQUAD& c = colors[i];
        if (c.rgbRed != i * step || c.rgbGreen != i * step || c.rgbBlue != i * step)
            return false;
    }
    return true;
}

// Type from the header alone; 4 and 8-bit images are refined by their palettes afterwards.
int TypeFromHeader(const BITMAPINFOHEADER& h, const BYTE* after, size_t room) {
    bool masks = h.biCompression == BI_BITFIELDS && room >= sizeof kMask565;
    switch (h.biBitCount) {
    case 1:
        return h.biCompression == BI_RGB ? 0 : -1;
    case 4:
        return h.biCompression == BI_RGB ? 2 : -1;
    case 8:
        return h.biCompression == BI_RGB ? 3 : -1;
    case 16:
        if (h.biCompression == kDibGray16)
            return 10;
        if (h.biCompression == BI_RGB || (masks && std::memcmp(after, kMask555, sizeof kMask555) == 0))
            return 6;
        if (masks && std::memcmp(after, kMask565, sizeof kMask565) == 0)
            return 7;
        return -1;
    case 24:
        return h.biCompression == BI_RGB ? 1 : -1;
    case 32:
        return h.biCompression == BI_RGB ? 8 : -1;
    case 48:
        return h.biCompression == BI_RGB ? 9 : -1;
    }
    return -1;
}

const RGBQUAD kVga16[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

} // namespace

bool IsDeepType(int type) {
    return type == 9 || type == 10;
}
bool IsGreyType(int type) {
    return type == 4 || type == 5 || type == 10;
}

namespace {

bool ViewMemory(BYTE* base, size_t size, DibView* view) {
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(base);
    long long height = h->biHeight < 0 ? -(long long)h->biHeight : h->biHeight;
    if (h->biSize != sizeof(BITMAPINFOHEADER) || h->biPlanes != 1 ||
        !detail::AcceptableSize(h->biWidth, height))
        return false;
    BYTE* after = base + sizeof(BITMAPINFOHEADER);
    int type = TypeFromHeader(*h, after, size - sizeof(BITMAPINFOHEADER));
    if (type < 0)
        return false;
    int entries = PaletteSizeForType(type);
    int used = h->biClrUsed == 0 ? entries : int(std::min<DWORD>(h->biClrUsed, 0x7fffffff));
    if (used > entries)
        return false;
    bool masks = h->biCompression == BI_BITFIELDS;
    size_t offset = sizeof(BITMAPINFOHEADER) + size_t(used) * sizeof(RGBQUAD) + (masks ? 12 : 0);
    size_t stride = RowStride(h->biBitCount, h->biWidth);
    if (offset > size || (size - offset) / stride < size_t(height))
        return false;
    view->header = h;
    view->colors = entries ? reinterpret_cast<RGBQUAD*>(after) : nullptr;
    view->colorCount = entries ? used : 0;
    if (type == 2 && IsGreyRamp(view->colors, used, 16))
        type = 4;
    if (type == 3 && IsGreyRamp(view->colors, used, 256))
        type = 5;
    view->type = type;
    view->bits = base + offset;
    view->width = h->biWidth;
    view->height = int(height);
    view->stride = stride;
    view->topDown = h->biHeight < 0;
    return true;
}

} // namespace

bool ViewBlock(HGLOBAL block, DibView* view) {
    *view = DibView{};
    size_t size = block ? GlobalSize(block) : 0;
    auto* base = static_cast<BYTE*>(block ? GlobalLock(block) : nullptr);
    if (!base)
        return false;
    GlobalUnlock(block); // blocks never move while they live
    if (!ViewMemory(base, size, view)) {
        *view = DibView{};
        return false;
    }
    return true;
}

int TypeOfInfo(const BITMAPINFO* info) {
    // Only the header and palette are read: the pixel check passes with an unbounded size.
    DibView view;
    if (!info || !ViewMemory(reinterpret_cast<BYTE*>(const_cast<BITMAPINFO*>(info)), SIZE_MAX / 2, &view))
        return -1;
    return view.type;
}

int TypeOfBlock(HGLOBAL block) {
    DibView view;
    return ViewBlock(block, &view) ? view.type : -1;
}

void DefaultPalette(int type, RGBQUAD* out) {
    int entries = PaletteSizeForType(type);
    if (type == 0 || type == 4 || type == 5) {
        std::memcpy(out, detail::GreyRamp(entries).colors, size_t(entries) * sizeof(RGBQUAD));
    } else if (type == 2) {
        std::memcpy(out, kVga16, sizeof kVga16);
    } else if (type == 3) {
        // A 6 x 6 x 6 colour cube followed by 40 greys between its grey steps.
        int i = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    out[i++] = RGBQUAD{BYTE(b * 51), BYTE(g * 51), BYTE(r * 51), 0};
        for (int k = 0; i < 256; ++k) {
            BYTE v = BYTE((k + 1) * 255 / 41);
            out[i++] = RGBQUAD{v, v, v, 0};
        }
    }
}

HGLOBAL AllocateDib(int type, int width, int height, const RGBQUAD* palette, int count, LONG dpmX,
                    LONG dpmY) {
    int bits = BitsForType(type);
    if (bits == 0 || !detail::AcceptableSize(width, height))
        return nullptr;
    int entries = PaletteSizeForType(type);
    size_t header = sizeof(BITMAPINFOHEADER) + size_t(entries) * sizeof(RGBQUAD) + (type == 7 ? 12 : 0);
    size_t image = RowStride(bits, width) * size_t(height);
    if (image > kernel::kMaxGlobalBlock - header)
        return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, header + image);
    auto* base = static_cast<BYTE*>(block ? GlobalLock(block) : nullptr);
    if (!base)
        return nullptr;
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(base);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = WORD(bits);
    h->biCompression = type == 7 ? BI_BITFIELDS : type == 10 ? kDibGray16 : BI_RGB;
    h->biSizeImage = DWORD(image);
    h->biXPelsPerMeter = dpmX;
    h->biYPelsPerMeter = dpmY;
    h->biClrUsed = DWORD(entries);
    auto* colors = reinterpret_cast<RGBQUAD*>(base + sizeof(BITMAPINFOHEADER));
    if (entries) {
        DefaultPalette(type, colors);
        bool fixed = IsGreyType(type);
        if (palette && count > 0 && !fixed)
            std::memcpy(colors, palette, size_t(std::min(count, entries)) * sizeof(RGBQUAD));
    }
    if (type == 7)
        std::memcpy(colors, kMask565, sizeof kMask565);
    GlobalUnlock(block);
    return block;
}

HGLOBAL DuplicateBlock(HGLOBAL block) {
    DibView view;
    if (!ViewBlock(block, &view))
        return nullptr;
    size_t size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    void* dst = copy ? GlobalLock(copy) : nullptr;
    if (!dst)
        return nullptr;
    std::memcpy(dst, view.header, size);
    GlobalUnlock(copy);
    return copy;
}

bool ClipRect(RECT* rect, int width, int height) {
    rect->left = std::max<LONG>(rect->left, 0);
    rect->top = std::max<LONG>(rect->top, 0);
    rect->right = std::min<LONG>(rect->right, width);
    rect->bottom = std::min<LONG>(rect->bottom, height);
    return rect->left < rect->right && rect->top < rect->bottom;
}

} // namespace viz::img
