// Template 1001: the image stamp editor, in dialog units of MS Sans Serif 8.
#include "platform/user/controls.h"
#include "platform/user/dialogs.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace {

constexpr DWORD kShow = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

const user::DialogItem kItems[] = {
    {IDC_STATIC_NAME, L"Static", L"Name :", kShow | SS_LEFT, 0, 8, 6, 186, 9},
    {IDC_EDIT_NAME, L"Edit", L"", kTab | WS_BORDER | ES_AUTOHSCROLL, 0, 8, 16, 186, 14},
    {IDC_STATIC_FILE, L"Static", L"Image Stamp File :", kShow | SS_LEFT, 0, 8, 37, 186, 9},
    {IDC_EDIT_FILE, L"Edit", L"", kTab | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 8, 49, 186, 14},
    {IDC_ADD_MASK, L"Button", L"Add Mask File", WS_TABSTOP, 0, 16, 73, 78, 14},
    {IDC_BROWSE, L"Button", L"Browse...", kTab, 0, 125, 72, 69, 14},
    {IDC_BMP_PREVIEW, L"UAOPrevw", L"", kShow, 0, 10, 102, 181, 88},
    // The group box follows the preview it frames, so that it lies below it for the mouse.
    {IDC_PREVIEW_GROUP, L"Button", L"Preview", kShow | BS_GROUPBOX, 0, 7, 91, 187, 101},
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON, 0, 80, 200, 50, 14},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 144, 200, 50, 14},
};

} // namespace

extern const user::DialogTemplate kBmpStampTemplate = [] {
    user::DialogTemplate d;
    d.caption = L"Add Image Stamp";
    // A preview class not registered yet leaves a gap rather than refusing the editor.
    d.style = DS_MODALFRAME | DS_SETFONT | DS_3DLOOK | DS_NOFAILCREATE | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    d.cx = 209;
    d.cy = 220;
    d.fontFace = L"MS Sans Serif";
    d.pointSize = 8;
    d.items = kItems;
    return d;
}();
