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
};

// Returns false for an SDL window that shows no top-level window.
using TargetLookup = std::function<bool(Uint32 windowId, EventTarget* target)>;

// Feeds one event to the window manager: mouse motion and buttons in screen coordinates, keys as
// virtual keys, text input as characters, a close request as SC_CLOSE, focus as activation. SDL_QUIT
// posts WM_QUIT. Returns true if the event meant something to the window manager.
bool TranslateSdlEvent(const SDL_Event& event, const TargetLookup& lookup);

} // namespace present
