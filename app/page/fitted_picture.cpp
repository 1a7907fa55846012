/*
 * Keeps the image drawn at the size last asked for, so that repeated paints only copy a bitmap.
 * Draw calls Make when the image's generation or the size has changed, and Make replaces the
 * bitmap this object owns.
 */
#include "app/page/fitted_picture.h"

#include "app/page/page_pixels.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"

namespace host {

CFittedPicture::~CFittedPicture() {
    Forget();
}

void CFittedPicture::Forget() {
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_width = m_height = 0;
}

// The old bitmap goes first, so after a failure there is none and the next Draw tries again.
bool CFittedPicture::Make(PViz* image, int width, int height) {
    Forget();
    BITMAPINFO info = TopDown32(width, height);
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    bool drawn = false;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(dc, bitmap);
        const RECT area{0, 0, width, height};
        drawn = VIZ_DrawImage(dc, image, POINT{0, 0}, nullptr, &area, 0) != FALSE;
        // GDI does not delete a bitmap while it is selected, so the old object goes back before
        // either is deleted.
        SelectObject(dc, previous);
    }
    if (dc)
        DeleteDC(dc);
    if (!drawn) {
        if (bitmap)
            DeleteObject(bitmap);
        return false;
    }
    m_bitmap = bitmap;
    m_width = width;
    m_height = height;
    ++m_made;
    return true;
}

bool CFittedPicture::Draw(HDC dc, PViz* image, unsigned generation, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (!image || width <= 0 || height <= 0)
        return false;
    // Position does not count: a 200 by 100 area that moves is copied again from the same bitmap,
    // while one 201 wide is drawn anew.
    if (!m_bitmap || generation != m_generation || width != m_width || height != m_height) {
        m_generation = generation;
        if (!Make(image, width, height))
            return false;
    }
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, m_bitmap);
    const BOOL copied = BitBlt(dc, area.left, area.top, width, height, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    return copied != FALSE;
}

} // namespace host
