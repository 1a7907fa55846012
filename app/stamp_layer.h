// The stamps on the host's page: the one chosen from the Stamps menu waits for the next click on
// the sheet, which places it there; the page paints every placed stamp with the stamp's own Draw.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstddef>

namespace host {

// Loads the stamp at that position of the stamp file as the one the next click places; false when
// the file has no stamp there.
bool ChooseStamp(HWND pageView, int position);
bool HasPendingStamp(HWND pageView);
// Places the waiting stamp with its top-left corner at point (client coordinates); false when none
// is waiting.
bool PlacePendingStamp(HWND pageView, POINT point);
void PaintPlacedStamps(HWND pageView, HDC dc);
size_t PlacedStampCount(HWND pageView);
// Releases the page's stamps when its window goes.
void ForgetPlacedStamps(HWND pageView);

} // namespace host
