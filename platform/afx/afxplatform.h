// The window layer as the framework's window half sees it. Parts of the layer that land separately
// (menus, icons and image lists, standard controls) are included when present; the calls the
// framework needs from them are weak references, so that it links before they are built and fails
// softly (NULL, FALSE, 0) until then.
#pragma once

#include "platform/user/user.h"

#if __has_include("platform/user/dialogs.h")
#include "platform/user/dialogs.h"
#endif
#if __has_include("platform/user/menus.h")
#include "platform/user/menus.h"
#define AFX_HAVE_MENUS 1
#endif
#if __has_include("platform/user/icons.h")
#include "platform/user/icons.h"
#define AFX_HAVE_ICONS 1
#endif
#if __has_include("platform/user/controls.h")
#include "platform/user/controls.h"
#define AFX_HAVE_CONTROLS 1
#endif

#ifndef AFX_HAVE_MENUS
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define ODT_MENU 1

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

#endif

// Menus may be declared before they are built: weak references either way.
HMENU CreateMenu() __attribute__((weak));
HMENU CreatePopupMenu() __attribute__((weak));
BOOL DestroyMenu(HMENU menu) __attribute__((weak));
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) __attribute__((weak));
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
    __attribute__((weak));
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
    __attribute__((weak));
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) __attribute__((weak));
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) __attribute__((weak));
int GetMenuItemCount(HMENU menu) __attribute__((weak));
UINT GetMenuItemID(HMENU menu, int position) __attribute__((weak));
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags) __attribute__((weak));
HMENU GetSubMenu(HMENU menu, int position) __attribute__((weak));
UINT EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable) __attribute__((weak));
DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check) __attribute__((weak));
UINT GetMenuState(HMENU menu, UINT id, UINT flags) __attribute__((weak));
BOOL IsMenu(HMENU menu) __attribute__((weak));
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND hwnd, const RECT* rect)
    __attribute__((weak));
BOOL SetMenu(HWND hwnd, HMENU menu) __attribute__((weak));
HMENU GetMenu(HWND hwnd) __attribute__((weak));
BOOL DrawMenuBar(HWND hwnd) __attribute__((weak));

#ifndef AFX_HAVE_ICONS
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_FOCUS 0x00000004
#define ILD_SELECTED 0x00000004
#define ILD_BLEND50 0x00000004

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) __attribute__((weak));
BOOL DestroyIcon(HICON icon) __attribute__((weak));
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) __attribute__((weak));
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) __attribute__((weak));
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) __attribute__((weak));
BOOL ImageList_Destroy(HIMAGELIST list) __attribute__((weak));
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) __attribute__((weak));
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) __attribute__((weak));
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) __attribute__((weak));
BOOL ImageList_Remove(HIMAGELIST list, int index) __attribute__((weak));
int ImageList_GetImageCount(HIMAGELIST list) __attribute__((weak));
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) __attribute__((weak));
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) __attribute__((weak));
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) __attribute__((weak));
#endif

// Calls a window-layer function that may not have landed; without it, answers `fallback`.
template <class R, class F, class... A> R AfxCallOr(R fallback, F* function, A... args) {
    return function ? function(args...) : fallback;
}

#ifndef HELP_CONTEXT
#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_FINDER 0x000bL
#endif
