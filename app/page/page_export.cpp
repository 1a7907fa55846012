/*
 * Paints the whole sheet into an off-screen surface, one pixel to a sheet unit, and saves it as a
 * PNG. Encoding finishes in memory before the target file is replaced, so a failed encoding leaves
 * the old file alone.
 */
#include "app/page/page_export.h"

#include "app/page/page_pixels.h"
#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/present/png_encode.h"
#include "platform/windows.h"

namespace host {

gdi::Surface RenderPage(HWND pageView) {
    const RECT sheet = kWholeSheet;
    const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
    if (!PageDocumentOf(pageView))
        return gdi::Surface();
    return RenderOffScreen(width, height, [&](HDC dc) { PaintSheet(pageView, dc, sheet); });
}

bool ExportPage(HWND pageView, const std::wstring& path) {
    std::string bytes;
    return present::EncodePng(RenderPage(pageView), &bytes) && kernel::ReplaceFileAtomically(path, bytes);
}

} // namespace host
