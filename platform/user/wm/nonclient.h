// The non-client layout shared by the hit test, WM_NCCALCSIZE and the frame painter.
#pragma once

#include "platform/user/wm/window.h"

namespace user::detail {

enum class FrameKind { None, Thin, Dialog, Thick };

struct FrameLayout {
    FrameKind kind = FrameKind::None;
    int border = 0;  // each side
    int caption = 0; // caption bar plus the line under it
    int menu = 0;
    int edge = 0; // client edge inside the frame
    int vscroll = 0;
    int hscroll = 0;
};

FrameLayout LayoutFrame(const Window& w, int windowWidth);
// Rectangles in window coordinates; empty when the window has no such part. Button 0 is the close
// box, 1 the maximize box, 2 the minimize box.
RECT CaptionRect(const Window& w);
RECT CaptionButtonRect(const Window& w, int index);
RECT MenuBarRect(const Window& w);
void PaintMenuBar(HWND hwnd, HDC dc, const RECT& bar);
bool TrackMenuBar(HWND hwnd, POINT screen, wchar_t key, bool keyboard);
void ForgetMenuBar(HWND hwnd);
// The caption button (0 close, 1 maximize, 2 minimize) pressed under the pointer now, or -1.
int PressedCaptionButton(HWND hwnd);

} // namespace user::detail
