// The stamps properties dialog's template (1004), in dialog units of MS Sans Serif 8.
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace {

constexpr DWORD kChild = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
// List mode, one selection, sorted as items go in; no label editing.
constexpr DWORD kStampList = kTab | WS_BORDER | LVS_LIST | LVS_SINGLESEL | LVS_SORTASCENDING |
                             LVS_AUTOARRANGE | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER;

const user::DialogItem kItems[] = {
    {IDC_STATIC_STAMPS, L"Static", L"Stamps :", kChild | SS_LEFT, 0, 7, 7, 76, 10},
    {IDC_LIST_STAMP, L"SysListView32", L"List1", kStampList, WS_EX_CLIENTEDGE, 7, 17, 171, 78},
    {IDC_NEWBITMAP, L"Button", L"Add Image...", kTab, 0, 183, 18, 92, 14},
    {IDC_NEWTEXT, L"Button", L"Add Text...", kTab, 0, 183, 38, 92, 14},
    {IDC_DELETE, L"Button", L"Delete", kTab, 0, 183, 58, 92, 14},
    {IDC_MODIFY, L"Button", L"Modify...", kTab, 0, 183, 78, 92, 14},
    {IDC_STAMP_PREVIEW, L"UAOPrevw", nullptr, kChild, 0, 9, 112, 166, 82},
    // The group box follows the preview it frames, so that it lies below it for the mouse.
    {IDC_PREVIEW_GROUP, L"Button", L"Preview", kChild | BS_GROUPBOX, 0, 7, 102, 170, 95},
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 148, 208, 50, 16},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 212, 208, 50, 16},
};

} // namespace

extern const user::DialogTemplate kStampsTemplate = {
    .caption = L"Stamps Properties",
    .style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    .x = 0,
    .y = 0,
    .cx = 281,
    .cy = 232,
    .fontFace = L"MS Sans Serif",
    .pointSize = 8,
    .items = kItems,
};
