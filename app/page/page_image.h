// The image on the host's page, opened from a file: it goes into the page's document (so that Undo
// takes it back) and is drawn fitted into the sheet, under the placed stamps.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// Opens the file (its pixels decoded now) as the page's image, replacing the one shown; false
// leaves the page as it was.
bool ShowImageOnPage(HWND pageView, LPCWSTR path);
bool PageHasImage(HWND pageView);

} // namespace host
