/*
 * Runs a drawing callback against a temporary memory bitmap and returns the pixels it left as a
 * surface.
 */
#include "app/page/page_pixels.h"

#include "platform/windows.h"

namespace host {

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // Negative height puts the top row first, in the section and in the GetDIBits copy alike.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

gdi::Surface RenderOffScreen(int width, int height, const std::function<void(HDC)>& draw) {
    BITMAPINFO info = TopDown32(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    draw(dc);
    // GetDIBits needs the bitmap deselected from any device context.
    SelectObject(dc, previous);
    gdi::Surface surface(width, height);
    if (GetDIBits(dc, bitmap, 0, UINT(height), surface.pixels.data(), &info, DIB_RGB_COLORS) != height)
        surface = gdi::Surface();
    // GDI gives the fourth byte no meaning, so clearing it keeps pixel values comparable.
    for (uint32_t& p : surface.pixels)
        p &= 0xFFFFFF;
    DeleteObject(bitmap);
    DeleteDC(dc);
    return surface;
}

} // namespace host
