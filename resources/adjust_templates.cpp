// The templates of the three image adjustment dialogs, in dialog units of MS Sans Serif 8.
#include "platform/windows.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kChild = WS_VISIBLE;
// DS_SETFONT makes the template's font count. Dialog units scale with that font, so another face
// or size would resize all the rectangles below.
constexpr DWORD kPopup =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK | DS_SETFONT;
constexpr DWORD kEditStyle = kTab | WS_BORDER | ES_AUTOHSCROLL;

// Each row holds id, class, text, style, extended style, then x, y, width and height. Row order
// matters too: as in Win32 dialogs, it sets the tab order and the stacking. The owner-drawn
// buttons show what the dialog paints in them, not their text.
const user::DialogItem kColourItems[] = {
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 37, 91, 55, 16},
    {IDCANCEL, L"Button", L"Cancel", kTab | BS_PUSHBUTTON, 0, 106, 91, 55, 16},
    {IDC_CA_ORIGINAL, L"Button", L"Original", kTab | BS_OWNERDRAW, 0, 12, 11, 78, 78},
    {IDC_CA_SAMPLE, L"Button", L"Sample", kTab | BS_OWNERDRAW, 0, 89, 11, 85, 78},
    // Hidden: it only marks where the wheel is drawn.
    {IDC_WHEEL_FRAME, L"Static", L"", SS_WHITERECT, 0, 177, 9, 64, 56},
};

// The two icon rows carry a resource id in place of text, so 268 and 269 need their RT_GROUP_ICON
// entries in the resource table. Both have control id -1 and cannot be told apart by it. Each
// scroll bar ends at 38 + 137 = 175, just left of its edit box at 179.
const user::DialogItem kBrightContrastItems[] = {
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 206, 17, 47, 16},
    {IDCANCEL, L"Button", L"Cancel", kTab | BS_PUSHBUTTON, 0, 206, 41, 47, 16},
    {IDC_BC_ORIGINAL, L"Button", L"Original", kTab | BS_OWNERDRAW, 0, 33, 13, 82, 82},
    {IDC_BC_SAMPLE, L"Button", L"Sample", kTab | BS_OWNERDRAW, 0, 115, 13, 90, 82},
    {-1, L"Static", MAKEINTRESOURCEW(IDI_BRIGHTNESS), kChild | SS_ICON, 0, 11, 92, 20, 20},
    {IDC_BRIGHTNESS_SCROLL, L"ScrollBar", nullptr, kTab | SBS_HORZ, 0, 38, 97, 137, 12},
    {IDC_BRIGHTNESS_EDIT, L"Edit", L"", kEditStyle, 0, 179, 96, 19, 12},
    {IDC_STATIC_DARK, L"Static", L"Dark", kChild | SS_LEFT, WS_EX_TRANSPARENT, 37, 113, 69, 8},
    {IDC_STATIC_LIGHT, L"Static", L"Light", kChild | SS_LEFT, 0, 157, 112, 58, 8},
    {-1, L"Static", MAKEINTRESOURCEW(IDI_CONTRAST), kChild | SS_ICON, 0, 11, 124, 20, 20},
    {IDC_CONTRAST_SCROLL, L"ScrollBar", nullptr, kTab | SBS_HORZ, 0, 38, 129, 137, 12},
    {IDC_CONTRAST_EDIT, L"Edit", L"", kEditStyle, 0, 179, 129, 19, 12},
    {IDC_STATIC_SOFT, L"Static", L"Soft", kChild | SS_LEFT, WS_EX_TRANSPARENT, 38, 146, 69, 8},
    {IDC_STATIC_SHARP, L"Static", L"Sharp", kChild | SS_LEFT, WS_EX_TRANSPARENT, 157, 146, 59, 8},
};

// The variant frames form two rows of four, 66 units apart across and 75 down: variant 5 sits at x
// = 17 + 66 = 83 and y = 81 + 75 = 156. Their ids must stay consecutive, from 1003 to 1003 + 7 =
// 1010, which is IDC_AE_VARIANT_LAST.
const user::DialogItem kEnhanceItems[] = {
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 242, 7, 36, 12},
    {IDCANCEL, L"Button", L"Cancel", kTab | BS_PUSHBUTTON, 0, 242, 24, 36, 12},
    {IDC_AE_ORIGINAL, L"Button", L"Original", kTab | BS_OWNERDRAW, 0, 46, 6, 73, 73},
    {IDC_AE_SAMPLE, L"Button", L"Sample", kTab | BS_OWNERDRAW, 0, 139, 6, 73, 73},
    {IDC_AE_VARIANT_FIRST + 0, L"Static", L"", kChild | SS_BLACKFRAME, 0, 17, 81, 55, 55},
    {IDC_AE_VARIANT_FIRST + 1, L"Static", L"", kChild | SS_BLACKFRAME, 0, 83, 81, 55, 55},
    {IDC_AE_VARIANT_FIRST + 2, L"Static", L"", kChild | SS_BLACKFRAME, 0, 149, 81, 55, 55},
    {IDC_AE_VARIANT_FIRST + 3, L"Static", L"", kChild | SS_BLACKFRAME, 0, 215, 81, 55, 55},
    {IDC_AE_VARIANT_FIRST + 4, L"Static", L"", kChild | SS_BLACKFRAME, 0, 17, 156, 55, 55},
    {IDC_AE_VARIANT_FIRST + 5, L"Static", L"", kChild | SS_BLACKFRAME, 0, 83, 156, 55, 55},
    {IDC_AE_VARIANT_FIRST + 6, L"Static", L"", kChild | SS_BLACKFRAME, 0, 149, 156, 55, 55},
    {IDC_AE_VARIANT_FIRST + 7, L"Static", L"", kChild | SS_BLACKFRAME, 0, 215, 156, 55, 55},
};

// The span only refers to the rows, so they must outlive the template; the three arrays above have
// static storage. Fields not set here keep the defaults of DialogTemplate.
user::DialogTemplate MakeTemplate(LPCWSTR caption, DWORD style, short x, short y, short cx, short cy,
                                  std::span<const user::DialogItem> items) {
    user::DialogTemplate t;
    t.caption = caption;
    t.style = style;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.fontFace = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = items;
    return t;
}

} // namespace

extern const user::DialogTemplate kColourAdjustTemplate =
    MakeTemplate(L"Color Adjustment", kPopup, 0, 0, 257, 113, kColourItems);
extern const user::DialogTemplate kBrightContrastTemplate =
    MakeTemplate(L"Set Brightness and Contrast", kPopup, 0, 0, 266, 162, kBrightContrastItems);
// Unlike the other two, this style has neither WS_POPUP nor WS_VISIBLE, so the style itself does
// not ask for the window to be shown.
extern const user::DialogTemplate kAutoEnhanceTemplate = MakeTemplate(
    L"Auto Enhance", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 22, 17, 290, 233, kEnhanceItems);
