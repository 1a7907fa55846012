// Button painting. Push buttons ask the parent WM_CTLCOLORBTN, the others WM_CTLCOLORSTATIC for their
// background; owner-drawn buttons hand the whole job to the parent with WM_DRAWITEM.
#include "platform/user/controls/button.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/text.h"
#include "platform/user/icons.h"
#include "platform/user/window_text.h"

namespace user::controls {
namespace {

// Paints a button's whole client area by one of four routes, which PaintButton picks from the
// button type: push, check or radio, group box and owner-drawn. Each route asks the parent for its
// colours before it draws, since that call also sets up the DC. All but the group box turn
// ButtonState into ODS_ bits with ButtonDrawState, so an owner-drawn button is told the same state
// a standard one is drawn with. The push and check routes share DrawLabel, and nothing here
// changes the state it is given.
constexpr int kCheckBoxSize = 13;
constexpr int kCheckTextGap = 4;
constexpr int kGroupCaptionIndent = 8;

// BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so masking with it tells all four cases
// apart. With neither bit set the fallback applies: centred for push buttons, left for check boxes
// and radio buttons.
UINT HorizontalFormat(DWORD style, UINT fallback) {
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return DT_LEFT;
    case BS_RIGHT:
        return DT_RIGHT;
    case BS_CENTER:
        return DT_CENTER;
    }
    return fallback;
}

// Where text of `size` lies in `area` by the horizontal format, from `top`.
RECT TextBounds(const RECT& area, SIZE size, UINT format, int top) {
    int left = area.left;
    // DT_LEFT is zero and cannot be tested for, so left alignment is what remains. Text 40 wide
    // centred in an area from 0 to 100 takes 30 to 70.
    if (format & DT_CENTER)
        left += (RectWidth(area) - size.cx) / 2;
    else if (format & DT_RIGHT)
        left = area.right - size.cx;
    return RECT{left, top, left + size.cx, top + size.cy};
}

// Draws the label centred vertically in `area`; a multi-line label wraps at word breaks. Returns
// the rectangle the text itself takes, which a focus frame surrounds.
RECT DrawLabel(HDC dc, const std::wstring& text, RECT area, UINT format, bool multiline, bool enabled) {
    if (multiline) {
        // DrawText centres vertically only for single lines, so wrapped text is measured first and
        // placed by hand.
        SIZE size = MeasureText(dc, text, RectWidth(area), format | DT_WORDBREAK);
        // A label taller than the area starts at its top instead of above it: 30 pixels of text in
        // 20 give an offset of 0, not -5.
        int top = area.top + std::max(0, (RectHeight(area) - size.cy) / 2);
        RECT r{area.left, top, area.right, top + size.cy};
        DrawControlText(dc, text, r, format | DT_WORDBREAK, enabled);
        return TextBounds(area, size, format, top);
    }
    DrawControlText(dc, text, area, format | DT_SINGLELINE | DT_VCENTER, enabled);
    SIZE size = MeasureText(dc, text, RectWidth(area), format | DT_SINGLELINE);
    return TextBounds(area, size, format, area.top + (RectHeight(area) - size.cy) / 2);
}

void DrawImage(HDC dc, const ButtonState& s, const RECT& area) {
    if (!s.image)
        return;
    // Icons are centred as 32 by 32 squares without being asked their size.
    if (s.imageType == IMAGE_ICON) {
        DrawIcon(dc, area.left + (RectWidth(area) - 32) / 2, area.top + (RectHeight(area) - 32) / 2,
                 static_cast<HICON>(s.image));
        return;
    }
    BITMAP bm{};
    if (!GetObjectW(s.image, sizeof bm, &bm))
        return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, s.image);
    BitBlt(dc, area.left + (RectWidth(area) - bm.bmWidth) / 2,
           area.top + (RectHeight(area) - bm.bmHeight) / 2, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before the DC is deleted; the button needs it again
    // for the next paint.
    SelectObject(mem, old);
    DeleteDC(mem);
}

void PaintPush(HWND hwnd, HDC dc, const ButtonState& s) {
    AskColors(hwnd, WM_CTLCOLORBTN, dc);
    DWORD style = StyleOf(hwnd);
    UINT state = ButtonDrawState(hwnd, s);
    // Enter cannot press a disabled button, so it shows no default frame.
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !(state & ODS_DISABLED))
        state |= ODS_DEFAULT;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT content = DrawButtonFace(dc, client, state);
    if (style & (BS_BITMAP | BS_ICON)) {
        DrawImage(dc, s, content);
    } else {
        // Overrides the text colour the parent may have set while answering WM_CTLCOLORBTN.
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawLabel(dc, user::WindowText(hwnd), content, HorizontalFormat(style, DT_CENTER),
                  style & BS_MULTILINE, !(state & ODS_DISABLED));
    }
    if (s.focused)
        DrawButtonFocus(dc, client, state);
}

void PaintCheck(HWND hwnd, HDC dc, const ButtonState& s, bool radio) {
    HBRUSH brush = AskColors(hwnd, WM_CTLCOLORSTATIC, dc);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    DWORD style = StyleOf(hwnd);
    bool leftText = (style & BS_LEFTTEXT) != 0;
    int boxTop = client.top + (RectHeight(client) - kCheckBoxSize) / 2;
    // In a client area 100 wide and 21 tall with BS_LEFTTEXT, the box starts at x 87 and y 4, and
    // the text ends at 83, four pixels before it.
    int boxLeft = leftText ? client.right - kCheckBoxSize : client.left;
    RECT box{boxLeft, boxTop, boxLeft + kCheckBoxSize, boxTop + kCheckBoxSize};
    UINT state = ButtonDrawState(hwnd, s);
    DrawCheckMarkBox(dc, box, radio, s.check, state);
    RECT text = client;
    if (leftText)
        text.right = box.left - kCheckTextGap;
    else
        text.left = box.right + kCheckTextGap;
    RECT drawn = DrawLabel(dc, user::WindowText(hwnd), text, HorizontalFormat(style, DT_LEFT),
                           style & BS_MULTILINE, !(state & ODS_DISABLED));
    if (s.focused && !user::WindowText(hwnd).empty()) {
        InflateRect(&drawn, 1, 1);
        // The frame is grown by a pixel around the text, then clipped so that a label filling the
        // control keeps its frame inside the window.
        IntersectRect(&drawn, &drawn, &client);
        DrawFocusRect(dc, &drawn);
    }
}

void PaintGroup(HWND hwnd, HDC dc) {
    HBRUSH brush = AskColors(hwnd, WM_CTLCOLORSTATIC, dc);
    RECT client;
    GetClientRect(hwnd, &client);
    std::wstring text = user::WindowText(hwnd);
    int height = LineHeight(dc);
    SIZE size = MeasureText(dc, text, RectWidth(client), DT_SINGLELINE);
    // The gap reaches two pixels past the caption on both sides: a caption 50 wide is drawn from 8
    // and the gap runs from 6 to 60. Without a caption both ends stay equal, so the top line is
    // unbroken.
    int gapLeft = client.left + kGroupCaptionIndent - 2, gapRight = gapLeft;
    if (!text.empty())
        gapRight = client.left + kGroupCaptionIndent + size.cx + 2;
    DrawGroupFrame(dc, client, height, gapLeft, gapRight);
    if (text.empty())
        return;
    RECT caption{gapLeft, client.top, gapRight, client.top + height};
    FillRect(dc, &caption, brush);
    caption.left += 2;
    DrawControlText(dc, text, caption, DT_LEFT | DT_SINGLELINE | DT_TOP, IsWindowEnabled(hwnd));
}

void SendDrawItem(HWND hwnd, HDC dc, const ButtonState& s, UINT action) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = UINT(GetDlgCtrlID(hwnd));
    dis.itemAction = action;
    dis.itemState = ButtonDrawState(hwnd, s);
    dis.hwndItem = hwnd;
    dis.hDC = dc;
    GetClientRect(hwnd, &dis.rcItem);
    AskColors(hwnd, WM_CTLCOLORBTN, dc);
    // SendMessageW returns only after the parent has drawn, so the structure can live on the
    // stack. Without a parent nothing is drawn.
    if (HWND parent = GetParent(hwnd))
        SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

} // namespace

void PaintButton(HWND hwnd, HDC dc, const ButtonState& s, UINT odaAction) {
    switch (ButtonType(hwnd)) {
    case BS_OWNERDRAW:
        SendDrawItem(hwnd, dc, s, odaAction);
        return;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        PaintCheck(hwnd, dc, s, false);
        return;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        PaintCheck(hwnd, dc, s, true);
        return;
    case BS_GROUPBOX:
        PaintGroup(hwnd, dc);
        return;
    }
    // Any type not listed above is painted as a push button, BS_DEFPUSHBUTTON among them.
    PaintPush(hwnd, dc, s);
}

} // namespace user::controls
