#include "app/page/page_export.h"

#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/present/png_encode.h"
#include "platform/windows.h"

namespace host {
namespace {

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

} // namespace

gdi::Surface RenderPage(HWND pageView) {
    const RECT sheet = kWholeSheet;
    const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
    gdi::Surface surface;
    if (!PageDocumentOf(pageView))
        return surface;
    BITMAPINFO info = TopDown32(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    PaintSheet(pageView, dc, sheet);
    SelectObject(dc, previous);
    surface.Resize(width, height);
    if (GetDIBits(dc, bitmap, 0, UINT(height), surface.pixels.data(), &info, DIB_RGB_COLORS) != height)
        surface = gdi::Surface();
    for (uint32_t& p : surface.pixels)
        p &= 0xFFFFFF;
    DeleteObject(bitmap);
    DeleteDC(dc);
    return surface;
}

bool ExportPage(HWND pageView, const std::wstring& path) {
    std::string bytes;
    return present::EncodePng(RenderPage(pageView), &bytes) && kernel::ReplaceFileAtomically(path, bytes);
}

} // namespace host
