// Dialog templates, the dialog manager, dialog items and the message box.
//
// A template is a readable C++ table, not the packed binary layout: a module stores the address of a
// user::DialogTemplate as an RT_DIALOG resource, and CreateDialogParamW / DialogBoxParamW find it there
// with FindResourceW. The *Indirect functions take the table itself.
#pragma once

#include "platform/kernel/wintypes.h"
#include "platform/user/user_api.h"

#include <span>

// GetDlgItem's error for an identifier no child has
#define ERROR_CONTROL_ID_NOT_FOUND 1421L

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Dialog messages
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// Dialog box command identifiers
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// The dialog window class
#define WC_DIALOG L"#32770"

// Message box types (MB_OK and the four icon values are in input_constants.h)
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L

namespace user {

// "DDLG": marks the memory as a template of this layer, so that a resource holding anything else is
// refused rather than read.
inline constexpr DWORD kDialogTemplateSignature = 0x474C4444;

// One control. `className` is a registered class name ("Button", "Edit", "UAOPrevw" ...) or one of
// the platform's class ordinals 0x80 to 0x85 (Button, Edit, Static, ListBox, ScrollBar, ComboBox).
// `text` may be MAKEINTRESOURCEW(n): a static control with SS_ICON or SS_BITMAP shows resource n.
// WS_CHILD is implied; WS_VISIBLE, WS_TABSTOP and WS_GROUP are taken as written. Positions are in
// dialog units.
struct DialogItem {
    int id = 0;
    LPCWSTR className = nullptr;
    LPCWSTR text = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
};

// The dialog. Position and size are in dialog units of the template font; the position is relative
// to the owner's client area (the screen with DS_ABSALIGN or without an owner). With DS_SETFONT the
// font is `fontFace` at `pointSize` points; otherwise the system's dialog font.
struct DialogTemplate {
    DWORD signature = kDialogTemplateSignature;
    LPCWSTR caption = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    LPCWSTR fontFace = nullptr;
    WORD pointSize = 0;
    WORD fontWeight = 0; // 0 gives FW_NORMAL
    bool italic = false;
    std::span<const DialogItem> items;
    LPCWSTR windowClass = nullptr; // NULL: the dialog class WC_DIALOG
};

// The template of an RT_DIALOG resource, or NULL when the module has none by that name or its bytes
// are not a template of this layer.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCWSTR name);

// The base units of a font: average character width (from the 52 letters, rounded) and height.
SIZE FontBaseUnits(HFONT font);

} // namespace user

typedef user::DialogTemplate DLGTEMPLATE;
typedef const user::DialogTemplate* LPCDLGTEMPLATEW;
typedef LPCDLGTEMPLATEW LPCDLGTEMPLATE;

// Creation, the modal loop and the default procedure
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param);
inline HWND CreateDialogW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc) {
    return CreateDialogParamW(instance, name, parent, proc, 0);
}
inline INT_PTR DialogBoxW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc) {
    return DialogBoxParamW(instance, name, parent, proc, 0);
}
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);

// Dialog units
LONG GetDialogBaseUnits();
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// Dialog items
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// The message box
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

#define CreateDialogParam CreateDialogParamW
#define CreateDialogIndirectParam CreateDialogIndirectParamW
#define DialogBoxParam DialogBoxParamW
#define DialogBoxIndirectParam DialogBoxIndirectParamW
#define CreateDialog CreateDialogW
#define DialogBox DialogBoxW
#define DefDlgProc DefDlgProcW
#define IsDialogMessage IsDialogMessageW
#define GetDlgItemText GetDlgItemTextW
#define SetDlgItemText SetDlgItemTextW
#define MessageBox MessageBoxW
