// The page view's painting: the workspace around the sheet, the sheet with its image and stamps, the
// insertion mark. Each paints only what lies in the DC's clip.
#pragma once

#include "app/page/page_layout.h"
#include "platform/kernel/wintypes.h"

namespace host {

class CFittedPicture;

void PaintWorkspace(HDC dc, const RECT& client, const PageLayout& layout);
void FillColour(HDC dc, const RECT& rect, COLORREF colour);
// The sheet as the page holds it, shown at `sheet`: the image from `picture` when one is given (else
// resampled now), then the stamps that meet `update`.
void PaintSheetShown(HWND pageView, HDC dc, const RECT& sheet, CFittedPicture* picture, const RECT& update);
// The insertion mark centred at `at` and the rectangle it covers.
void PaintMarker(HDC dc, POINT at);
RECT MarkerRect(POINT at);

} // namespace host
