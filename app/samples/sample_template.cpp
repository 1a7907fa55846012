// The sample dialog's template, in dialog units of MS Sans Serif 8.
#include "app/samples/sample_dialog.h"

namespace host {
namespace {

// Labels, frames, the icon and the group box use this style without WS_TABSTOP, so Tab passes over
// them.
constexpr DWORD kChild = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

// Each row gives id, class, text, style, extended style, then x, y, width and height. The row
// order is also the tab order, and a label must stand directly before its edit: Alt+N on the Name
// label moves the focus to the next control that can take it. The combo box's height of 60
// includes its dropped list, which is why the list box can start at y 82 although 62 + 60 is 122.
const user::DialogItem kItems[] = {
    {IDC_SAMPLE_NAME_LABEL, L"Static", L"&Name:", kChild | SS_LEFT, 0, 14, 18, 34, 9},
    {IDC_SAMPLE_NAME, L"Edit", L"", kTab | WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 50, 16, 100, 13},
    {IDC_SAMPLE_COUNT_LABEL, L"Static", L"&Count:", kChild | SS_LEFT, 0, 14, 35, 34, 9},
    {IDC_SAMPLE_COUNT, L"Edit", L"", kTab | WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 50, 33, 40, 13},
    {IDC_SAMPLE_ENABLED, L"Button", L"&Enabled", kTab | BS_AUTOCHECKBOX, 0, 96, 34, 54, 11},
    {IDC_SAMPLE_SCROLL, L"ScrollBar", nullptr, kTab | SBS_HORZ, 0, 14, 52, 136, 11},
    {IDC_SAMPLE_SELECTION, L"Static", L"", kChild | SS_LEFT | SS_NOPREFIX, 0, 14, 70, 136, 9},
    // The group box follows the controls it frames, so that it lies below them for the mouse.
    {IDC_SAMPLE_TEXT_GROUP, L"Button", L"Stamp", kChild | BS_GROUPBOX, 0, 7, 4, 150, 86},
    {IDC_SAMPLE_ICON, L"Static", nullptr, kChild | SS_ICON, 0, 166, 8, 21, 20},
    {IDC_SAMPLE_BLACK_FRAME, L"Static", nullptr, kChild | SS_BLACKFRAME, 0, 194, 8, 24, 20},
    {IDC_SAMPLE_GRAY_FRAME, L"Static", nullptr, kChild | SS_GRAYFRAME, 0, 224, 8, 24, 20},
    {IDC_SAMPLE_ETCHED_FRAME, L"Static", nullptr, kChild | SS_ETCHEDFRAME, 0, 254, 8, 24, 20},
    {IDC_SAMPLE_SWATCH, L"Button", L"Swatch", kTab | BS_OWNERDRAW, 0, 166, 36, 112, 18},
    {IDC_SAMPLE_COMBO, L"ComboBox", nullptr, kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 166, 62, 112, 60},
    {IDC_SAMPLE_LIST_VIEW, L"SysListView32", nullptr,
     kTab | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, WS_EX_CLIENTEDGE, 7, 96, 150,
     54},
    {IDC_SAMPLE_LIST_BOX, L"ListBox", nullptr, kTab | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 0, 166, 82, 112,
     68},
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 118, 158, 50, 14},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 173, 158, 50, 14},
    {IDC_SAMPLE_HELP, L"Button", L"&Help", kTab, 0, 228, 158, 50, 14},
};

} // namespace

const user::DialogTemplate& CSampleDialog::Template() {
    // The lambda runs on the first call only. Later calls return the same object, whose static
    // storage keeps the reference valid for as long as a dialog needs it.
    static const user::DialogTemplate t = [] {
        user::DialogTemplate d;
        d.caption = L"Sample Controls";
        // A control class the window layer lacks leaves a gap instead of refusing the whole dialog.
        d.style = DS_MODALFRAME | DS_SETFONT | DS_NOFAILCREATE | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        d.x = 20;
        d.y = 20;
        // The size must hold the lowest and rightmost controls: the Help button ends at 228 + 50 =
        // 278 of 286 across and 158 + 14 = 172 of 178 down.
        d.cx = 286;
        d.cy = 178;
        // Dialog units are measured from this font, so another face or size rescales every
        // rectangle in kItems.
        d.fontFace = L"MS Sans Serif";
        d.pointSize = 8;
        d.items = kItems;
        return d;
    }();
    return t;
}

} // namespace host
