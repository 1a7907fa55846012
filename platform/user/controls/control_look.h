// The classic look of the standard controls as free functions on a device context, so that a
// standard control and an owner-drawn one (which gets the same ODS_ state in its DRAWITEMSTRUCT)
// paint alike. The controls decide their state; these functions only paint it.
#pragma once

#include "platform/kernel/wintypes.h"

namespace user {

// A push button face in `rect` for ODS_ state bits (ODS_SELECTED pushed, ODS_DEFAULT the dark frame
// of the default button, ODS_DISABLED). Returns the area left for the label, already moved one pixel
// down and right when pushed.
RECT DrawButtonFace(HDC dc, const RECT& rect, UINT odsState);
// The dotted focus rectangle inside a push button face of `rect`.
void DrawButtonFocus(HDC dc, const RECT& rect, UINT odsState);
// The square of a check box or the circle of a radio button, `check` BST_ value, in `box`.
void DrawCheckMarkBox(HDC dc, const RECT& box, bool radio, UINT check, UINT odsState);
// The etched frame of a group box, leaving a gap for the caption from `gapLeft` to `gapRight` along
// the top line, which runs through the middle of a caption `captionHeight` pixels tall.
void DrawGroupFrame(HDC dc, const RECT& rect, int captionHeight, int gapLeft, int gapRight);
// Frames and rectangles of statics: SS_BLACKRECT ... SS_WHITEFRAME, SS_ETCHEDFRAME, SS_ETCHEDHORZ and
// SS_ETCHEDVERT. Returns FALSE for any other type.
BOOL DrawStaticShape(HDC dc, const RECT& rect, DWORD staticType);

} // namespace user
