/*
 * Paints the button, check mark, group and static shapes from system colours and the platform's
 * own frame and edge drawing. Each function works on a copy of the caller's rectangle and keeps no
 * state between calls, so the look depends on the arguments alone. For a push button,
 * DrawButtonFace comes first and DrawButtonFocus goes on top with the same outer rectangle and
 * state, since both work out the default button's extra border from ODS_DEFAULT.
 */
#include "platform/user/controls/control_look.h"
#include "platform/user/controls.h"
#include "platform/user/look/paint_util.h"
#include "platform/user/user.h"

namespace user {
namespace {

// Draws inside the rectangle, whose right and bottom are exclusive: for 0 to 10 the right strip
// fills column 9.
void Frame(HDC dc, const RECT& r, COLORREF color) {
    look::FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    look::FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    look::FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    look::FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

} // namespace

RECT DrawButtonFace(HDC dc, const RECT& rect, UINT odsState) {
    RECT face = rect;
    bool pushed = (odsState & ODS_SELECTED) != 0;
    if (odsState & ODS_DEFAULT) {
        Frame(dc, face, GetSysColor(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    if (pushed && (odsState & ODS_DEFAULT)) {
        // The pushed default button is flat: one shadow line inside the dark frame.
        Frame(dc, face, GetSysColor(COLOR_BTNSHADOW));
        InflateRect(&face, -1, -1);
        look::FillSolid(dc, face, GetSysColor(COLOR_BTNFACE));
        InflateRect(&face, -1, -1);
    } else {
        // DFCS_ADJUSTRECT shrinks `face` to the inside of the edges, which becomes the label area
        // returned below.
        DrawFrameControl(dc, &face, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0));
    }
    if (pushed)
        OffsetRect(&face, 1, 1);
    return face;
}

void DrawButtonFocus(HDC dc, const RECT& rect, UINT odsState) {
    RECT focus = rect;
    // The default button's dark frame takes one more pixel on each side.
    int inset = (odsState & ODS_DEFAULT) ? 4 : 3;
    InflateRect(&focus, -inset, -inset);
    // A button too small for the inset has no room for focus: 6 pixels wide less 3 on each side
    // leaves 0.
    if (focus.right > focus.left && focus.bottom > focus.top)
        DrawFocusRect(dc, &focus);
}

void DrawCheckMarkBox(HDC dc, const RECT& box, bool radio, UINT check, UINT odsState) {
    UINT state = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (check == BST_CHECKED)
        state |= DFCS_CHECKED;
    if (check == BST_INDETERMINATE)
        state |= DFCS_CHECKED | DFCS_BUTTON3STATE;
    if (odsState & ODS_SELECTED)
        state |= DFCS_PUSHED;
    if (odsState & ODS_DISABLED)
        state |= DFCS_INACTIVE;
    RECT r = box;
    DrawFrameControl(dc, &r, DFC_BUTTON, state);
}

void DrawGroupFrame(HDC dc, const RECT& rect, int captionHeight, int gapLeft, int gapRight) {
    RECT frame = rect;
    frame.top += captionHeight / 2;
    int saved = SaveDC(dc);
    // The etched line is two pixels thick, so the clip cuts out two rows. An empty gap leaves the
    // line whole, and RestoreDC gives the caller its clip region back.
    if (gapRight > gapLeft)
        ExcludeClipRect(dc, gapLeft, frame.top, gapRight, frame.top + 2);
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    RestoreDC(dc, saved);
}

BOOL DrawStaticShape(HDC dc, const RECT& rect, DWORD staticType) {
    RECT r = rect;
    switch (staticType) {
    case SS_BLACKRECT:
        look::FillSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        return TRUE;
    case SS_GRAYRECT:
        look::FillSolid(dc, r, GetSysColor(COLOR_BTNSHADOW));
        return TRUE;
    case SS_WHITERECT:
        look::FillSolid(dc, r, GetSysColor(COLOR_WINDOW));
        return TRUE;
    case SS_BLACKFRAME:
        Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        return TRUE;
    case SS_GRAYFRAME:
        Frame(dc, r, GetSysColor(COLOR_BTNSHADOW));
        return TRUE;
    case SS_WHITEFRAME:
        Frame(dc, r, GetSysColor(COLOR_WINDOW));
        return TRUE;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
        return TRUE;
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
        return TRUE;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
        return TRUE;
    }
    return FALSE;
}

} // namespace user
