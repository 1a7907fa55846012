// The standard controls' values as the framework's wrappers use them.
#pragma once

#include "platform/afx/afxplatform.h"

#ifndef AFX_HAVE_CONTROLS
#error "the framework's control wrappers need platform/user/controls.h"
#endif

// The window scroll-bar calls may land after the controls' header; until then they answer 0.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) __attribute__((weak));
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) __attribute__((weak));
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) __attribute__((weak));
int GetScrollPos(HWND hwnd, int bar) __attribute__((weak));
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) __attribute__((weak));
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) __attribute__((weak));
