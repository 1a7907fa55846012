// The image on the host's page: one at a time, opened from a file and shown fitted into the sheet,
// under the placed stamps.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Opens the file (its pixels decoded now) as the page's image, replacing the one shown; false
// leaves the page as it was.
bool ShowImageOnPage(HWND pageView, LPCWSTR path);
bool PageHasImage(HWND pageView);
// Paints the image fitted into `sheet`, centred, never enlarged.
void PaintPageImage(HWND pageView, HDC dc, const RECT& sheet);
void ForgetPageImage(HWND pageView);

} // namespace host
