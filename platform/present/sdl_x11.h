// What SDL leaves out of the X window system: whether a window manager runs, and a pointer grab that
// holds while SDL moves its own focus and grabs around. Each call does nothing (and says false) when
// the SDL window is not an X window.
#pragma once

#include <SDL2/SDL_video.h>

#include <functional>

struct _XDisplay;

namespace present {

// True when a window manager that follows the common desktop conventions runs on the window's screen.
bool WindowManagerRunning(SDL_Window* window);

// Maps and unmaps a window without touching the keyboard focus. SDL gives the focus to every window
// it shows when no window manager runs, and each focus change makes it report the modifier keys
// pressed and released again, which would look like Alt pressed alone. False when not an X window.
bool MapWithoutFocus(SDL_Window* window);
bool Unmap(SDL_Window* window);

// A grab of every pointer event on the screen through an X connection of its own: SDL drops any grab
// its own connection holds whenever the pointer enters a window, and this one it cannot touch. While
// it holds, SDL sees no pointer events; Poll hands them over in screen coordinates.
class PointerGrab {
public:
    enum class Kind { Move, Press, Release };
    using Sink = std::function<void(Kind kind, int button, int x, int y)>;

    PointerGrab() = default;
    ~PointerGrab();
    PointerGrab(const PointerGrab&) = delete;
    PointerGrab& operator=(const PointerGrab&) = delete;

    // Grabs the pointer of the screen `window` is on; false when the server refuses.
    bool Start(SDL_Window* window);
    void Stop();
    bool Active() const { return m_active; }
    // Hands every pointer event that arrived to `sink`; X button numbers (1 left, 2 middle, 3 right).
    void Poll(const Sink& sink);
    bool Pending() const;
    // The connection's descriptor, -1 before the first grab.
    int Descriptor() const;

private:
    ::_XDisplay* m_display = nullptr;
    bool m_active = false;
};

// Blocks until the X server has something for SDL's connection, the grab's or `other` (a descriptor
// of another connection, -1 for none), or `timeoutMs` passes (-1: no limit). SDL's own wait would name one of
// the windows to wake itself through, and a request to a window destroyed meanwhile is an X error that ends
// the process. False when not on X.
// The X server's Xft.dpi resource (the desktop's font resolution) through a connection of its own to
// $DISPLAY; 0 when it is not set or there is no X server.
int XResourceDpi();

bool WaitForInput(SDL_Window* window, const PointerGrab& grab, int timeoutMs, int other = -1);

} // namespace present
