// The page's picture: the image the user opened, shown fitted in the sheet beneath the stamps. A
// page that has none offers a generated photo to the Image menu, so that it always has a picture to
// work on; the page shows it once an adjustment has been applied to it. Changing the picture is
// recorded in the page's undo history.
#pragma once

#include "hostlib/image/pviz.h"
#include "platform/kernel/wintypes.h"

#include <memory>

namespace host {

// The picture of the page view, the generated photo made on first need; NULL only when none can be
// made.
PViz* PageImage(HWND pageView);
// Shows `image` as the page's picture, as opening an image does; nothing is recorded for undo.
void SetPageImage(HWND pageView, std::unique_ptr<PViz> image);
// Replaces the picture by `next` and records the change: Edit > Undo brings the previous picture
// back, Redo this one. False (nothing changes) without a picture or without a next one.
bool ReplacePageImage(HWND pageView, std::unique_ptr<PViz> next);
// Where the picture lies in the sheet: fitted inside its margins, keeping its aspect ratio.
RECT PageImageRect(const PViz& image, const RECT& page);
// Paints the picture, when the page has one, into the sheet; the page view calls it before the
// stamps.
void PaintPageImage(HWND pageView, HDC dc, const RECT& page);
// Lets the picture go with its page view.
void ForgetPageImage(HWND pageView);

} // namespace host
