// Template 1008: the image file dialog's panel below the open-file dialog's controls, in dialog
// units of MS Sans Serif 8.
#include "platform/user/controls.h"
#include "platform/user/dialogs.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace {

const user::DialogItem kItems[] = {
    {IDC_FILE_INFO_TEXT, L"Static", L"", WS_VISIBLE | SS_LEFT, 0, 13, 13, 112, 31},
    {IDC_PREVIEW_FRAME, L"Static", L"", SS_GRAYFRAME, 0, 139, 3, 62, 46},
    {IDC_PREVIEW_CHECK, L"Button", L"Preview", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 0,
     203, 6, 80, 43},
    // The group box follows the text it frames, so that it lies below it for the mouse.
    {IDC_FILE_INFO_GROUP, L"Button", L"File Information", WS_VISIBLE | BS_GROUPBOX, 0, 5, 0, 130, 48},
};

} // namespace

extern const user::DialogTemplate kFilePreviewTemplate = [] {
    user::DialogTemplate d;
    d.style = DS_CONTROL | DS_3DLOOK | DS_SETFONT | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    d.cx = 285;
    d.cy = 55;
    d.fontFace = L"MS Sans Serif";
    d.pointSize = 8;
    d.items = kItems;
    return d;
}();
