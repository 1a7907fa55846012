// Bitmaps from resources, and icons made from or turned into a mask and a colour bitmap.
#include "platform/gdi/dib.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/modules/modules.h"
#include "platform/user/icon/icon_parse.h"

#include <cstring>
#include <vector>

namespace user::icon {
namespace {

// Converts between packed bitmap data, GDI bitmaps and the Picture behind an icon handle.
// LoadBitmapW has SplitBitmap check a resource and locate its pixels, then lets SetDIBits convert
// them into a new 32-bit bitmap. CreateIconIndirect reads a mask and an optional colour bitmap
// into a Picture and registers it with AddIcon. GetIconInfo goes the other way and builds two new
// bitmaps from the stored Picture.
constexpr WORD kBmSignature = 0x4D42; // "BM"

// The header and the pixel bits of an RT_BITMAP resource: a packed DIB, or a BMP file whose header
// gives the offset of the bits. The header and colour table are copied into `info` (file bytes put
// them at an offset that is not aligned for the structure).
bool SplitBitmap(Bytes b, std::vector<DWORD>* info, const uint8_t** bits, gdi::DibLayout* layout) {
    size_t headerAt = 0, bitsAt = 0;
    bool file = b.size >= sizeof(BITMAPFILEHEADER) && (b.data[0] | (b.data[1] << 8)) == kBmSignature;
    if (file) {
        BITMAPFILEHEADER fh;
        std::memcpy(&fh, b.data, sizeof fh);
        headerAt = sizeof fh;
        bitsAt = fh.bfOffBits;
    }
    BITMAPINFOHEADER header;
    // headerAt is 0 or a file header size already known to fit, so the subtraction cannot wrap.
    // The checks below keep this pattern, each subtracting only what an earlier one has proved to
    // be there.
    if (b.size - headerAt < sizeof header)
        return false;
    std::memcpy(&header, b.data + headerAt, sizeof header);
    if (header.biSize < sizeof header || header.biSize > b.size - headerAt)
        return false;
    size_t table = size_t(gdi::DibColorCount(header)) * sizeof(RGBQUAD);
    // A plain 40-byte header is followed by three DWORD colour masks, which add 12 bytes. A longer
    // header holds the masks inside biSize, so adding them again would shift the bits.
    if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof header)
        table += 3 * sizeof(DWORD);
    if (table > b.size - headerAt - header.biSize)
        return false;
    // In a packed DIB the bits follow the colour table directly: a 40-byte header with 256 colours
    // puts them at 40 + 256 * 4 = 1064.
    if (!file)
        bitsAt = headerAt + header.biSize + table;
    // The byte count is rounded up to whole DWORDs. Only header and table are copied; `bits` keeps
    // pointing into the resource.
    info->assign((header.biSize + table + 3) / 4, 0);
    std::memcpy(info->data(), b.data + headerAt, header.biSize + table);
    auto* bmi = reinterpret_cast<const BITMAPINFO*>(info->data());
    if (!gdi::ParseDib(bmi, DIB_RGB_COLORS, nullptr, layout) || bitsAt > b.size ||
        layout->imageSize > b.size - bitsAt)
        return false;
    *bits = b.data + bitsAt;
    return true;
}

// The reverse of FromBitmaps: transparent pixels become white in the mask and black in the colour
// bitmap, the form that SRCAND and SRCINVERT drawing needs.
HBITMAP PictureBitmap(const Picture& p, bool mask) {
    HBITMAP bitmap = CreateBitmap(p.width, p.height, 1, mask ? 1 : 32, nullptr);
    gdi::Surface* s = bitmap ? gdi::SurfaceOfBitmap(bitmap) : nullptr;
    if (!s)
        return bitmap;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            size_t i = p.Index(x, y);
            s->Row(y)[x] = mask ? (p.opaque[i] ? 0u : 0xffffffu) : (p.opaque[i] ? p.rgb[i] : 0u);
        }
    return bitmap;
}

bool IsWhite(uint32_t pixel) {
    return (pixel & 0xffffff) == 0xffffff;
}

// A monochrome icon: the mask bitmap is twice as high, the AND mask above the XOR image.
Picture FromBitmaps(const gdi::Surface& mask, const gdi::Surface* color) {
    // Without a colour bitmap, a 32x64 mask gives a 32x32 picture, and the XOR pixel for row y is
    // read at y + 32.
    int height = color ? mask.height : mask.height / 2;
    Picture p(mask.width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            size_t i = p.Index(x, y);
            p.opaque[i] = !IsWhite(mask.At(x, y));
            // The mask sets the picture's size. Where a smaller colour bitmap has no pixel, black
            // is used.
            uint32_t c = color ? (x < color->width && y < color->height ? color->At(x, y) : 0)
                               : mask.At(x, y + height);
            p.rgb[i] = c & 0xffffff;
        }
    return p;
}

} // namespace
} // namespace user::icon

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    using namespace user::icon;
    Bytes b = ResourceBytes(instance, name, RT_BITMAP);
    std::vector<DWORD> info;
    const uint8_t* bits = nullptr;
    gdi::DibLayout layout;
    if (!b.data || !SplitBitmap(b, &info, &bits, &layout)) {
        // A missing resource and a malformed one report the same error.
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HBITMAP bitmap = CreateBitmap(layout.width, layout.height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    if (bitmap)
        SetDIBits(dc, bitmap, 0, UINT(layout.height), bits, reinterpret_cast<const BITMAPINFO*>(info.data()),
                  DIB_RGB_COLORS);
    DeleteDC(dc);
    return bitmap;
}

HICON CreateIconIndirect(PICONINFO info) {
    using namespace user::icon;
    gdi::Surface* mask = info ? gdi::SurfaceOfBitmap(info->hbmMask) : nullptr;
    gdi::Surface* color = info && info->hbmColor ? gdi::SurfaceOfBitmap(info->hbmColor) : nullptr;
    // A monochrome mask needs at least two rows so that half of it is not empty. A colour handle
    // without a surface is an error and does not fall back to the monochrome reading.
    if (!mask || (info->hbmColor && !color) || mask->width <= 0 || (!color && mask->height < 2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    IconData data;
    data.picture = FromBitmaps(*mask, color);
    data.isIcon = info->fIcon != FALSE;
    data.hotSpot = data.isIcon ? POINT{data.picture.width / 2, data.picture.height / 2}
                               : POINT{LONG(info->xHotspot), LONG(info->yHotspot)};
    return AddIcon(std::move(data));
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
    using namespace user::icon;
    Picture p;
    bool isIcon = true;
    POINT hot{0, 0};
    if (!info || !PictureOf(icon, &p, &isIcon, &hot)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    info->fIcon = isIcon;
    // Icons report their centre, 16 for a width of 32, because icons read from a directory are
    // stored with a hot spot of (0, 0).
    info->xHotspot = DWORD(isIcon ? p.width / 2 : hot.x);
    info->yHotspot = DWORD(isIcon ? p.height / 2 : hot.y);
    // Both bitmaps are new on each call and belong to the caller, who must delete them.
    info->hbmMask = PictureBitmap(p, true);
    info->hbmColor = PictureBitmap(p, false);
    return TRUE;
}
