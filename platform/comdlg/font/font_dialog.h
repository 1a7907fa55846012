// The font dialog's template, controls and state, shared by its procedure and its sample pane.
#pragma once

#include "platform/comdlg/font/font_choices.h"
#include "platform/comdlg/font/fontdlg.h"
#include "platform/user/user.h"

namespace comdlg::font {

enum FontDialogControl {
    IDC_FONT_FACE_LABEL = 1088,
    IDC_FONT_STYLE_LABEL,
    IDC_FONT_SIZE_LABEL,
    IDC_FONT_EFFECTS,
    IDC_FONT_COLOR_LABEL,
    IDC_FONT_SAMPLE_GROUP,
    IDC_FONT_FACE_EDIT = 1152,
    IDC_FONT_STYLE_EDIT,
    IDC_FONT_SIZE_EDIT,
    IDC_FONT_FACE_LIST = 1120,
    IDC_FONT_STYLE_LIST,
    IDC_FONT_SIZE_LIST,
    IDC_FONT_STRIKEOUT = 1040,
    IDC_FONT_UNDERLINE,
    IDC_FONT_COLOR = 1139,
    IDC_FONT_SAMPLE = 1100,
};

inline constexpr const wchar_t* kSampleClass = L"ComDlgFontSample";
inline constexpr const wchar_t* kSampleText = L"AaBbYyZz";

// One run of the dialog: the caller's structure, the choices on offer and the font being built.
struct FontDialogState {
    CHOOSEFONTW* cf = nullptr;
    std::vector<std::wstring> families;
    std::vector<FaceStyle> styles;
    LOGFONTW lf{};
    COLORREF color = 0;
    bool effects = false;
    bool updating = false; // the dialog itself is filling a control
};

const user::DialogTemplate& FontDialogTemplate();
bool RegisterSampleClass();
INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace comdlg::font
