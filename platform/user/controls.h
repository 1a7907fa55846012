// The standard controls: buttons, statics, edits, scroll bars, list views, list boxes and combo boxes,
// with the platform's documented class names, styles, messages and notifications, and the process
// clipboard the edit control cuts to and pastes from.
#pragma once

#include "platform/kernel/wintypes.h"

#include "platform/user/controls/control_look.h"
#include "platform/user/controls/defs_buttons_edits.h"
#include "platform/user/controls/defs_lists.h"
#include "platform/user/controls/defs_scrolling.h"

// Scroll bars of any window: SB_CTL addresses a scroll bar control; SB_HORZ and SB_VERT keep the
// values of a window's own bars.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);

// The clipboard of this process. Data handles are global-memory blocks that the clipboard owns once
// SetClipboardData accepts them.
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_UNICODETEXT 13
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
