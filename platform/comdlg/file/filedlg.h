// The file dialog: GetOpenFileNameW and GetSaveFileNameW in the explorer form, with an optional child
// template and hook that receive the CDN_ notifications and may send the CDM_ messages, and GetFileTitleW.
//
// The dialog shows the folder's path in a "Look in" combo, an Up button, the folder's entries in a
// list view (folders first, then the files that match the current filter, each group sorted without
// regard to case; names starting with a dot are hidden), the file-name box, the "Files of type" combo
// made from lpstrFilter, Open and Cancel. A child template (OFN_ENABLETEMPLATE with lpTemplateName in
// hInstance, or OFN_ENABLETEMPLATEHANDLE with the template itself in hInstance) is created below the
// standard controls and the dialog grows to hold it; its dialog procedure is lpfnHook, and its
// WM_INITDIALOG carries the OPENFILENAMEW.
#pragma once

#include "platform/comdlg/commdlg.h"
#include "platform/user/user.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLEINCLUDENOTIFY 0x00400000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// Notifications to the child dialog, as WM_NOTIFY with an OFNOTIFYW.
#define CDN_FIRST (0U - 601U)
#define CDN_INITDONE (CDN_FIRST - 0x0000)
#define CDN_SELCHANGE (CDN_FIRST - 0x0001)
#define CDN_FOLDERCHANGE (CDN_FIRST - 0x0002)
#define CDN_SHAREVIOLATION (CDN_FIRST - 0x0003)
#define CDN_HELP (CDN_FIRST - 0x0004)
#define CDN_FILEOK (CDN_FIRST - 0x0005)
#define CDN_TYPECHANGE (CDN_FIRST - 0x0006)

// Messages the child sends to its parent, the dialog itself.
#define CDM_FIRST (WM_USER + 100)
#define CDM_GETSPEC (CDM_FIRST + 0x0000)
#define CDM_GETFILEPATH (CDM_FIRST + 0x0001)
#define CDM_GETFOLDERPATH (CDM_FIRST + 0x0002)
#define CDM_GETFOLDERIDLIST (CDM_FIRST + 0x0003)
#define CDM_SETCONTROLTEXT (CDM_FIRST + 0x0004)
#define CDM_HIDECONTROL (CDM_FIRST + 0x0005)
#define CDM_SETDEFEXT (CDM_FIRST + 0x0006)

// Identifiers of the dialog's own controls.
#define chx1 0x0410
#define pshHelp 0x040E
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define lst1 0x0460
#define cmb1 0x0470
#define cmb2 0x0471
#define edt1 0x0480
#define ctl1 0x04A0

typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter; // pairs of text and patterns ("*.a;*.b"), each zero-terminated, then a zero
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1-based; 0 or too large takes the first
    LPWSTR lpstrFile;   // in: initial name or path; out: the chosen full path
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
typedef OPENFILENAMEW OPENFILENAME;
typedef OPENFILENAMEW* LPOPENFILENAMEW;
typedef OPENFILENAMEW* LPOPENFILENAME;

struct OFNOTIFYW {
    NMHDR hdr;
    LPOPENFILENAMEW lpOFN;
    LPWSTR pszFile;
};
typedef OFNOTIFYW OFNOTIFY;
typedef OFNOTIFYW* LPOFNOTIFYW;
typedef OFNOTIFYW* LPOFNOTIFY;

// TRUE with the full path in lpstrFile when the user chose a file; FALSE on Cancel (extended error
// 0) or failure (CommDlgExtendedError: CDERR_STRUCTSIZE, CDERR_INITIALIZATION, CDERR_FINDRESFAILURE,
// FNERR_BUFFERTOOSMALL with the size needed in the first character of lpstrFile).
BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn);
// The same dialog in save mode ("Save As", a Save button, no read-only box), with the same results
// and errors. The chosen file need not exist; its folder must. A name typed without an extension
// gains one when lpstrDefExt is set: the current type's ("*.png" gives "png"), or lpstrDefExt
// itself when the type names none. A folder or a read-only file is refused with a message, and with
// OFN_OVERWRITEPROMPT an existing file is replaced only when the user answers Yes to the question.
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn);
// The name after the last '/' or '\'; 0 when it fits, else the size it needs, terminator included;
// -1 for an empty or NULL path.
short GetFileTitleW(LPCWSTR file, LPWSTR title, WORD size);

#define GetOpenFileName GetOpenFileNameW
#define GetSaveFileName GetSaveFileNameW
#define GetFileTitle GetFileTitleW
