// The seam between the window manager and whatever shows its top-level windows: the headless
// presenter for tests, the SDL2 presenter for real windows. The window manager works with no
// presenter at all; input then arrives only through the Input* calls (the test driver).
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/wintypes.h"

namespace user {

class Presenter {
public:
    virtual ~Presenter() = default;
    // A top-level window was shown, hidden, moved, resized or retitled; read its state with the
    // window functions (IsWindowVisible, GetWindowRect, TopLevelSurface ...).
    virtual void TopLevelChanged(HWND hwnd) = 0;
    virtual void TopLevelDestroyed(HWND hwnd) = 0;
    // Pixels of the window's surface changed inside `rect` (window coordinates) and may be shown.
    virtual void SurfaceUpdated(HWND hwnd, const RECT& rect) = 0;
    // Feeds pending native input through the Input* calls. With `wait`, blocks until an event arrives
    // or `timeoutMs` passes (-1: no limit). Returns false when the presenter has nothing to wait for.
    virtual bool PumpInput(bool wait, int timeoutMs) = 0;
    virtual void ShowCursor(HCURSOR cursor) = 0;
};

// The size of the screen the presenter shows windows on (SM_CXSCREEN, maximized windows, menus
// kept on the screen); 1920 x 1080 until a presenter says otherwise.
void SetScreenSize(int width, int height);

// The presenter is not owned; NULL removes it.
void SetPresenter(Presenter* presenter);
Presenter* GetPresenter();

// The surface a top-level window (frame included) paints into, window coordinates; NULL otherwise.
gdi::Surface* TopLevelSurface(HWND hwnd);

// Input in screen coordinates. The window manager hit-tests, honours capture and focus, keeps the
// key and button state, and posts the messages the platform would (WM_MOUSEMOVE, WM_LBUTTONDOWN,
// WM_LBUTTONDBLCLK for CS_DBLCLKS classes, WM_KEYDOWN, WM_CHAR ...).
enum class MouseButton { Left, Right, Middle };
void InputMouseMove(POINT screen);
void InputMouseButton(MouseButton button, bool down, POINT screen);
void InputKey(UINT virtualKey, bool down);
void InputText(const wchar_t* text);
// The window system kept a press for itself (a window manager's Alt+drag moved or sized a window):
// to the keyboard it counts as a press, so the Alt held around it is not Alt pressed alone.
void InputKeptByWindowSystem();

} // namespace user
