#include "app/page/page_export.h"

#include "app/page/page_view.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/windows.h"

#include <png.h>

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

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng reports errors by jumping back here; nothing with a destructor lives inside.
bool WriteRows(png_structp png, png_infop info, const gdi::Surface& surface, std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, surface.width, surface.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
        const uint32_t* pixels = surface.Row(y);
        for (int x = 0; x < surface.width; ++x) {
            row[size_t(x) * 3] = png_byte(pixels[x] >> 16);
            row[size_t(x) * 3 + 1] = png_byte(pixels[x] >> 8);
            row[size_t(x) * 3 + 2] = png_byte(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

gdi::Surface RenderPage(HWND pageView) {
    const RECT sheet = PageSheetRect(pageView);
    const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
    gdi::Surface surface;
    if (width <= 0 || height <= 0)
        return surface;
    BITMAPINFO info = TopDown32(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SetViewportOrgEx(dc, -sheet.left, -sheet.top, nullptr);
    PaintSheet(pageView, dc, sheet);
    SetViewportOrgEx(dc, 0, 0, nullptr);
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

bool EncodePng(const gdi::Surface& surface, std::string* bytes) {
    if (surface.width <= 0 || surface.height <= 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    bytes->clear();
    png_set_write_fn(png, bytes, AppendBytes, NoFlush);
    std::vector<png_byte> row(size_t(surface.width) * 3);
    const bool written = WriteRows(png, info, surface, row);
    png_destroy_write_struct(&png, &info);
    return written;
}

bool ExportPage(HWND pageView, const std::wstring& path) {
    std::string bytes;
    return EncodePng(RenderPage(pageView), &bytes) && kernel::ReplaceFileAtomically(path, bytes);
}

} // namespace host
