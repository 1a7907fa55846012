// The stamps on the host's page: the one chosen from the Stamps menu waits for the next click on
// the sheet, which places it there; the page paints every placed stamp with the stamp's own Draw
// and the selected one's tracker, whose handles move and size it.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstddef>

namespace host {

class SheetMapping;

// Loads the stamp at that position of the stamp file as the one the next click places; false when
// the file has no readable stamp there.
bool ChooseStamp(HWND pageView, int position);
bool HasPendingStamp(HWND pageView);
// Places the waiting stamp at its natural size with its top-left corner at point (sheet units);
// false when none is waiting.
bool PlacePendingStamp(HWND pageView, POINT point);
// Paints the placed stamps that meet `update` (pixels of dc) on the sheet shown by `mapping`.
void PaintPlacedStamps(HWND pageView, HDC dc, const SheetMapping& mapping, const RECT& update);
size_t PlacedStampCount(HWND pageView);
// Drops the waiting stamp when the page's window goes.
void ForgetPendingStamp(HWND pageView);

// The selected stamp's tracker, around the stamp as the view shows it: drawn over the page, hit-tested
// with the tracker's codes (-1 when the point misses it or nothing is selected; client coordinates),
// and the smallest size its handles may leave, in the view's pixels.
void PaintSelectedTracker(HWND pageView, HDC dc);
int SelectedTrackerHit(HWND pageView, POINT point);
SIZE SelectedMinimumSize(HWND pageView);
// Shows the sizing or moving cursor while the mouse is over the selected stamp's tracker; false
// (the class cursor stays) elsewhere.
bool SetSelectedTrackerCursor(HWND pageView, UINT hitTest);

} // namespace host
