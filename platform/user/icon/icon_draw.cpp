// Drawing icons. The mask is blitted with SRCAND (white keeps the screen, black clears it) and the
// image with SRCINVERT (black keeps the cleared or kept pixel, a colour lands on the cleared one),
// so transparent pixels stay exactly as they were and opaque ones get the icon's colour.
#include "platform/gdi/surface.h"
#include "platform/user/icon/icon_image.h"

namespace user::icon {
namespace {

HBITMAP MakeBitmap(const Picture& p, bool mask) {
    HBITMAP bitmap = CreateBitmap(p.width, p.height, 1, 32, nullptr);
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

void Blit(HDC dc, HDC mem, int x, int y, int cx, int cy, const Picture& p, bool mask, DWORD rop) {
    HBITMAP bitmap = MakeBitmap(p, mask);
    HGDIOBJ old = SelectObject(mem, bitmap);
    StretchBlt(dc, x, y, cx, cy, mem, 0, 0, p.width, p.height, rop);
    SelectObject(mem, old);
    DeleteObject(bitmap);
}

} // namespace

BOOL BlitPicture(HDC dc, int x, int y, int cx, int cy, const Picture& p, UINT parts) {
    if (!dc || p.width <= 0 || p.height <= 0)
        return FALSE;
    HDC mem = CreateCompatibleDC(dc);
    if (!mem)
        return FALSE;
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    if (parts & DI_MASK)
        Blit(dc, mem, x, y, cx, cy, p, true, SRCAND);
    if (parts & DI_IMAGE)
        Blit(dc, mem, x, y, cx, cy, p, false, (parts & DI_MASK) ? SRCINVERT : SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    DeleteDC(mem);
    return TRUE;
}

} // namespace user::icon

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFreeBrush, UINT flags) {
    user::icon::Picture picture;
    bool isIcon = true;
    if (!user::icon::PictureOf(icon, &picture, &isIcon)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    bool defaultSize = (flags & DI_DEFAULTSIZE) != 0;
    if (cx == 0)
        cx = defaultSize ? GetSystemMetrics(isIcon ? SM_CXICON : SM_CXCURSOR) : picture.width;
    if (cy == 0)
        cy = defaultSize ? GetSystemMetrics(isIcon ? SM_CYICON : SM_CYCURSOR) : picture.height;
    if (flickerFreeBrush) {
        RECT area{x, y, x + cx, y + cy};
        FillRect(dc, &area, flickerFreeBrush);
    }
    UINT parts = flags & DI_NORMAL;
    return parts ? user::icon::BlitPicture(dc, x, y, cx, cy, picture, parts) : TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
