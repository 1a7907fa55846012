// Seams for the parts of the window layer that other folders add later: the menu bar inside a
// top-level window's frame, cursors loaded from a module's resources, and what a presenter needs
// to show a cursor.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace user {

// The menu bar of a top-level window lies between its caption and its client area. `height` returns
// the bar's height for a window of the given width (0: no bar); `paint` draws it into the window DC
// inside `bar` (window coordinates). A click there hit-tests as HTMENU. `track` runs the bar's menu
// loop when DefWindowProc gets WM_SYSCOMMAND with SC_MOUSEMENU (`screen` is the press) or SC_KEYMENU
// (`keyboard`; `key` is the mnemonic typed with Alt, 0 for F10 or Alt alone, which select the first
// title); it returns false when the bar has nothing for it.
// `destroyed` runs as DestroyWindow frees a top-level window, after its WM_NCDESTROY, so that the
// window's menu goes with it.
struct MenuBarHooks {
    std::function<int(HWND hwnd, int windowWidth)> height;
    std::function<void(HWND hwnd, HDC windowDC, const RECT& bar)> paint;
    std::function<bool(HWND hwnd, POINT screen, wchar_t key, bool keyboard)> track;
    std::function<void(HWND hwnd)> destroyed;
};
void SetMenuBarHooks(MenuBarHooks hooks);

// Finds a cursor in a module's resources for LoadCursorW(instance, name) with a non-NULL instance.
using CursorResourceLoader = std::function<HCURSOR(HINSTANCE instance, LPCWSTR name)>;
void SetCursorResourceLoader(CursorResourceLoader loader);

// A cursor as a presenter shows it: a system cursor by its IDC_ number, or an image with a hot spot.
struct CursorImage {
    int systemId = 0; // 32512 for IDC_ARROW ...; 0 for a created cursor
    int width = 0;
    int height = 0;
    POINT hotSpot{0, 0};
    std::vector<uint32_t> argb; // rows top-down, 0xAARRGGBB, alpha 0 where transparent
};
// False for a handle that is not a live cursor.
bool GetCursorImage(HCURSOR cursor, CursorImage* image);
// Makes a cursor from an image (the resource loader uses it); DestroyCursor frees it.
HCURSOR CreateCursorFromImage(const CursorImage& image);

} // namespace user
