// Turns SDL events into the window manager's input calls. Needs no display: a test can hand it events
// it made itself.
#pragma once

#include "platform/kernel/wintypes.h"

#include <SDL2/SDL_events.h>

#include <functional>

namespace present {

// What the translator knows of the SDL window an event names.
struct EventTarget {
    HWND hwnd = nullptr;
    POINT origin{0, 0}; // screen position of the window's top-left corner
    int scale = 1;      // the presenter's scale: SDL's window coordinates are this many times larger
};

// Returns false for an SDL window that shows no top-level window.
using TargetLookup = std::function<bool(Uint32 windowId, EventTarget* target)>;

// Feeds SDL events to the window manager: mouse motion and buttons in screen coordinates, keys as
// virtual keys, text input as characters, a close request as SC_CLOSE, focus as activation, SDL_QUIT
// as WM_QUIT.
class SdlEventTranslator {
public:
    // Returns true if the event meant something to the window manager.
    bool Translate(const SDL_Event& event, const TargetLookup& lookup);

private:
    bool TranslateKey(const SDL_KeyboardEvent& e);
    bool TranslateText(const SDL_TextInputEvent& e, bool keyMadeIt);

    // The window manager's TranslateMessage already makes the character of a key press (WM_SYSCHAR
    // with Alt), and SDL reports the same press once more as text right after the key; that text is
    // dropped.
    bool m_keyMadeText = false;
};

} // namespace present
