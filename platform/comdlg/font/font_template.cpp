// The font dialog's template, in dialog units of MS Sans Serif 8: three columns of a name box over
// its list, the effects with the colour below them, and the sample beside the effects.
#include "platform/comdlg/font/font_dialog.h"

namespace comdlg::font {
namespace {

constexpr DWORD kChild = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kBox = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

const user::DialogItem kItems[] = {
    {IDC_FONT_FACE_LABEL, L"Static", L"&Font:", kChild | SS_LEFT, 0, 7, 7, 98, 9},
    {IDC_FONT_FACE_EDIT, L"Edit", L"", kBox | WS_GROUP, 0, 7, 16, 98, 12},
    {IDC_FONT_FACE_LIST, L"ListBox", nullptr, kList, 0, 7, 28, 98, 76},
    {IDC_FONT_STYLE_LABEL, L"Static", L"Font st&yle:", kChild | SS_LEFT, 0, 110, 7, 74, 9},
    {IDC_FONT_STYLE_EDIT, L"Edit", L"", kBox | ES_READONLY | WS_GROUP, 0, 110, 16, 74, 12},
    {IDC_FONT_STYLE_LIST, L"ListBox", nullptr, kList, 0, 110, 28, 74, 76},
    {IDC_FONT_SIZE_LABEL, L"Static", L"&Size:", kChild | SS_LEFT, 0, 189, 7, 36, 9},
    {IDC_FONT_SIZE_EDIT, L"Edit", L"", kBox | WS_GROUP, 0, 189, 16, 36, 12},
    {IDC_FONT_SIZE_LIST, L"ListBox", nullptr, kList, 0, 189, 28, 36, 76},
    {IDOK, L"Button", L"OK", kTab | BS_DEFPUSHBUTTON | WS_GROUP, 0, 231, 16, 45, 14},
    {IDCANCEL, L"Button", L"Cancel", kTab, 0, 231, 33, 45, 14},
    {IDC_FONT_STRIKEOUT, L"Button", L"Stri&keout", kTab | BS_AUTOCHECKBOX | WS_GROUP, 0, 13, 120, 49, 10},
    {IDC_FONT_UNDERLINE, L"Button", L"&Underline", kTab | BS_AUTOCHECKBOX, 0, 13, 133, 51, 10},
    {IDC_FONT_COLOR_LABEL, L"Static", L"&Color:", kChild | SS_LEFT, 0, 13, 147, 30, 9},
    {IDC_FONT_COLOR, L"ComboBox", nullptr, kTab | CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 0, 13, 157, 82,
     100},
    // Group boxes follow the controls they frame, so that they lie below them for the mouse.
    {IDC_FONT_EFFECTS, L"Button", L"Effects", kChild | BS_GROUPBOX, 0, 7, 108, 98, 68},
    {IDC_FONT_SAMPLE_GROUP, L"Button", L"Sample", kChild | BS_GROUPBOX, 0, 110, 108, 116, 68},
    // The sample comes after its frame, so that it paints over the frame's face.
    {IDC_FONT_SAMPLE, kSampleClass, nullptr, kChild, 0, 116, 120, 104, 46},
};

} // namespace

const user::DialogTemplate& FontDialogTemplate() {
    static const user::DialogTemplate t = [] {
        user::DialogTemplate d;
        d.caption = L"Font";
        d.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        d.x = 13;
        d.y = 54;
        d.cx = 283;
        d.cy = 184;
        d.fontFace = L"MS Sans Serif";
        d.pointSize = 8;
        d.items = kItems;
        return d;
    }();
    return t;
}

} // namespace comdlg::font
