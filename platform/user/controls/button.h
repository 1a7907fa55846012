// The "Button" class: push, default push, owner-drawn, check box, radio button and group box.
#pragma once

#include "platform/user/controls/control_util.h"

namespace user::controls {

struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool tracking = false; // the mouse pressed the button and holds the capture
    bool spaceDown = false;
    UINT imageType = IMAGE_BITMAP;
    HANDLE image = nullptr;
};

ButtonState* ButtonOf(HWND hwnd);
UINT ButtonType(HWND hwnd);
// ODS_ state bits of the button as the look functions and WM_DRAWITEM take them.
UINT ButtonDrawState(HWND hwnd, const ButtonState& s);
void PaintButton(HWND hwnd, HDC dc, const ButtonState& s, UINT odaAction);
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace user::controls
