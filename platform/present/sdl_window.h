// One top-level window shown as a real borderless SDL window: same screen position and size, the
// window's surface (frame and caption included) as its pixels.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/kernel/wintypes.h"

#include <SDL2/SDL_video.h>

#include <string>

namespace present {

// A window with WS_EX_NOACTIVATE (menus, dropped lists): shown without taking the activation.
bool TakesNoActivation(HWND hwnd);

class ShownWindow {
public:
    // `scale` is the presenter's: the real window shows each pixel of the surface as scale x scale.
    ShownWindow(HWND hwnd, int scale);
    ~ShownWindow();
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // Follows the window's visibility, rectangle and title; false when SDL cannot make the window.
    bool Sync(std::string* error);
    void MarkDirty(const RECT& rect);
    void MarkAllDirty();
    // Copies the dirty part of the window's surface to the screen.
    void Flush();
    // What SDL holds as the window's pixels on screen, as 0x00RRGGBB; false when nothing is shown.
    bool ReadShown(gdi::Surface* pixels) const;

    HWND Hwnd() const { return m_hwnd; }
    Uint32 Id() const { return m_window ? SDL_GetWindowID(m_window) : 0; }
    SDL_Window* Native() const { return m_window; }
    bool Visible() const { return m_visible; }
    // Where the window is on the screen: where it was put, or where SDL last reported it moved to,
    // in logical pixels like the platform's.
    POINT Origin() const { return m_origin; }
    int Scale() const { return m_scale; }
    // The window system moved or resized the window (a window manager, another program): the
    // platform's window follows, with WM_MOVE or WM_SIZE and a repaint. In the real window's pixels;
    // false when the report only echoes the platform's own move or size.
    bool Moved(int x, int y);
    bool Resized(int width, int height);
    // The window manager minimized, maximized or restored the window (SDL_WINDOWEVENT_MINIMIZED ...):
    // the platform's window follows through the system command.
    void StateChanged(Uint8 event);

private:
    bool Create(const RECT& rect, std::string* error);
    void Place(const RECT& rect);
    void Retitle();
    void FollowState();

    HWND m_hwnd;
    int m_scale = 1;
    SDL_Window* m_window = nullptr;
    RECT m_rect{0, 0, 0, 0};
    POINT m_origin{0, 0};
    bool m_visible = false;
    bool m_managed = false; // a window manager ran when the window was last shown
    std::wstring m_title;
    RECT m_dirty{0, 0, 0, 0};
};

} // namespace present
