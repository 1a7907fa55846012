/*
 * Draws the parts of the page view: the workspace round the sheet, the insertion mark, and the
 * sheet with its image and stamps. PaintSheetShown serves a view that keeps a fitted picture and
 * knows its update area, while PaintSheet runs the same code without a kept picture for a whole
 * sheet of any size. In both, white goes down first, then the image, then the stamps.
 */
#include "app/page/page_paint.h"

#include "app/page/fitted_picture.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "app/page/stamp_layer.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"

#include <algorithm>

namespace host {
namespace {

constexpr COLORREF kMarkerColour = RGB(0, 0, 128);
constexpr int kMarkerArm = 6;

} // namespace

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The workspace is painted around the sheet, not under it, so the sheet never flickers grey.
void PaintWorkspace(HDC dc, const RECT& client, const PageLayout& layout) {
    HBRUSH workspace = GetSysColorBrush(COLOR_APPWORKSPACE);
    const RECT& s = layout.shadow;
    const RECT& p = layout.page;
    // The last two bands are the notches left by the shadow's offset. With the page at {131, 16,
    // 497, 535} and the shadow 3 further, they are {497, 16, 500, 19} and {131, 535, 134, 538}.
    // For an empty layout at the client's origin, the second band alone covers the whole client
    // area.
    RECT bands[] = {
        {client.left, client.top, client.right, p.top},
        {client.left, s.bottom, client.right, client.bottom},
        {client.left, p.top, p.left, s.bottom},
        {s.right, p.top, client.right, s.bottom},
        {p.right, p.top, s.right, s.top},
        {p.left, p.bottom, s.left, s.bottom},
    };
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top)
            FillRect(dc, &band, workspace);
    }
}

RECT MarkerRect(POINT at) {
    // Rectangles are half-open and LineTo leaves out its end point, hence the + 1 here and in
    // PaintMarker. A mark at (100, 50) covers {94, 44, 107, 57}, 13 pixels each way.
    return RECT{at.x - kMarkerArm, at.y - kMarkerArm, at.x + kMarkerArm + 1, at.y + kMarkerArm + 1};
}

void PaintMarker(HDC dc, POINT at) {
    HPEN pen = CreatePen(PS_SOLID, 1, kMarkerColour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, at.x - kMarkerArm, at.y, nullptr);
    LineTo(dc, at.x + kMarkerArm + 1, at.y);
    MoveToEx(dc, at.x, at.y - kMarkerArm, nullptr);
    LineTo(dc, at.x, at.y + kMarkerArm + 1);
    // The pen has to leave the dc before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

RECT ImageRectOnSheet(const RECT& sheet, int width, int height) {
    // On a 366 x 519 sheet, a 4000 x 3000 image becomes 366 x 274, 122 below the top. A 1000 x
    // 3000 one would be 1098 high, so it becomes 173 x 519, 96 from the left. The 64-bit type
    // keeps the products from overflowing, and a very flat or narrow image still gets one pixel.
    const long long roomWide = sheet.right - sheet.left, roomHigh = sheet.bottom - sheet.top;
    if (width <= 0 || height <= 0 || roomWide <= 0 || roomHigh <= 0)
        return RECT{sheet.left, sheet.top, sheet.left, sheet.top};
    // The side that fills the sheet first decides the scale.
    long long wide = roomWide, high = roomWide * height / width;
    if (high > roomHigh) {
        high = roomHigh;
        wide = std::max<long long>(1, roomHigh * width / height);
    }
    high = std::max<long long>(1, high);
    const LONG left = sheet.left + LONG((roomWide - wide) / 2), top = sheet.top + LONG((roomHigh - high) / 2);
    return RECT{left, top, left + LONG(wide), top + LONG(high)};
}

// The image and the stamps belong to the sheet: whatever lies past its edge is not shown.
void PaintSheetShown(HWND pageView, HDC dc, const RECT& sheet, CFittedPicture* picture, const RECT& update) {
    FillColour(dc, sheet, RGB(255, 255, 255));
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, sheet.left, sheet.top, sheet.right, sheet.bottom);
    CPageDocument* document = PageDocumentOf(pageView);
    if (PViz* image = document ? document->Image() : nullptr) {
        RECT area = ImageRectOnSheet(sheet, image->GetImageWidth(), image->GetImageHeight());
        // Without a kept picture, or when it cannot be made, the image is resampled straight onto
        // the dc.
        if (!picture || !picture->Draw(dc, image, document->ImageGeneration(), area))
            VIZ_DrawImage(dc, image, POINT{0, 0}, pageView, &area, 0);
    }
    PaintPlacedStamps(pageView, dc, SheetMapping(sheet), update);
    // Takes the clip off again, so the caller can go on drawing outside the sheet.
    RestoreDC(dc, saved);
}

void PaintSheet(HWND pageView, HDC dc, const RECT& sheet) {
    PaintSheetShown(pageView, dc, sheet, nullptr, sheet);
}

} // namespace host
