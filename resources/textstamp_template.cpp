// The text stamp editor's template (1002), in dialog units of MS Sans Serif 8.
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace {

constexpr DWORD kChild = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;

const user::DialogItem kItems[] = {
    {IDC_STATIC_NAME, L"Static", L"Name :", kChild | SS_LEFT, 0, 6, 4, 173, 11},
    {IDC_EDIT_NAME, L"Edit", L"", kEdit, WS_EX_CLIENTEDGE, 6, 15, 173, 14},
    {IDC_STATIC_STAMPTEXT, L"Static", L"Stamp Text :", kChild | SS_LEFT, 0, 6, 38, 173, 9},
    {IDC_EDIT_STAMPTEXT, L"Edit", L"", kEdit, WS_EX_CLIENTEDGE, 6, 48, 173, 14},
    {IDC_TIME, L"Button", L"Time", kTab, 0, 67, 68, 50, 14},
    {IDC_DATE, L"Button", L"Date", kTab, 0, 129, 68, 50, 14},
    {IDC_STAMP_PREVIEW, L"UAOPrevw", nullptr, kChild, 0, 10, 101, 167, 76},
    // The group box follows the preview it frames, so that it lies below it for the mouse.
    {IDC_PREVIEW_GROUP, L"Button", L"Preview", kChild | BS_GROUPBOX, 0, 7, 89, 173, 91},
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 193, 11, 49, 14},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 193, 29, 49, 14},
    {IDC_FONT, L"Button", L"Font...", kTab, 0, 185, 92, 64, 14},
};

} // namespace

extern const user::DialogTemplate kTextStampTemplate = {
    .caption = L"Add Text Stamp",
    .style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    .x = 0,
    .y = 0,
    .cx = 254,
    .cy = 189,
    .fontFace = L"MS Sans Serif",
    .pointSize = 8,
    .items = kItems,
};
