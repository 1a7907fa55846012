/*
 * Builds SDL mouse, key and text events from platform-level input and runs them through the
 * presenter at once. Pointer events need a shown window and are dropped without one, while keys
 * and text go out even with window id 0. Held buttons are remembered between calls, so that later
 * motion events report them as SDL would.
 */
#include "platform/present/sdl_inject.h"

#include "platform/kernel/text/textcodec.h"
#include "platform/present/sdl_keys.h"
#include "platform/user/user_api.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace present {
namespace {

Uint8 SdlButton(user::MouseButton button) {
    switch (button) {
    case user::MouseButton::Right:
        return SDL_BUTTON_RIGHT;
    case user::MouseButton::Middle:
        return SDL_BUTTON_MIDDLE;
    default:
        return SDL_BUTTON_LEFT;
    }
}

// Splits UTF-8 text into pieces that fit SDL's text event without cutting a character.
size_t PieceLength(const std::string& text, size_t from) {
    // One byte stays free for the terminating NUL. With 32 bytes in the event, 30 ASCII letters
    // followed by a three-byte character put the cut at 31, inside that character; the loop steps
    // back to 30 and the character starts the next piece.
    size_t limit = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    size_t end = std::min(text.size(), from + limit);
    while (end < text.size() && end > from && (Uint8(text[end]) & 0xc0) == 0x80)
        --end;
    return end - from;
}

} // namespace

const ShownWindow* SdlInjector::WindowAt(POINT screen) const {
    HWND hwnd = GetCapture();
    if (!hwnd)
        hwnd = WindowFromPoint(screen);
    // The presenter keeps windows by top-level handle, so a child is first traced to its root.
    return hwnd ? m_presenter.Find(GetAncestor(hwnd, GA_ROOT)) : nullptr;
}

const ShownWindow* SdlInjector::KeyboardWindow() const {
    HWND focus = GetFocus();
    HWND root = focus ? GetAncestor(focus, GA_ROOT) : GetActiveWindow();
    return root ? m_presenter.Find(root) : nullptr;
}

void SdlInjector::PushAndPump(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
    // Pumping without a wait drains the queue before returning, so the caller sees the effects of
    // its event, along with those of other events already queued.
    m_presenter.PumpInput(false, 0);
}

void SdlInjector::MouseMove(POINT screen) {
    const ShownWindow* shown = WindowAt(screen);
    if (!shown)
        return;
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = shown->Id();
    // This id keeps WithDraggedPointer from replacing the position with the server's pointer while
    // a button is held.
    event.motion.which = kInjectedMouseId;
    event.motion.state = m_buttons;
    // The inverse of the translator's ScreenPoint: with origin 100 and scale 2, screen x 110
    // becomes 20, and 100 + 20 / 2 gives 110 again.
    event.motion.x = int(screen.x - shown->Origin().x) * shown->Scale();
    event.motion.y = int(screen.y - shown->Origin().y) * shown->Scale();
    PushAndPump(event);
}

void SdlInjector::MouseButton(user::MouseButton button, bool down, POINT screen) {
    const ShownWindow* shown = WindowAt(screen);
    if (!shown)
        return;
    Uint8 sdlButton = SdlButton(button);
    // Each button has its own bit: left held is 1, and pressing right as well makes 5.
    m_buttons = down ? m_buttons | SDL_BUTTON(sdlButton) : m_buttons & ~SDL_BUTTON(sdlButton);
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = shown->Id();
    event.button.which = kInjectedMouseId;
    event.button.button = sdlButton;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = int(screen.x - shown->Origin().x) * shown->Scale();
    event.button.y = int(screen.y - shown->Origin().y) * shown->Scale();
    PushAndPump(event);
}

void SdlInjector::Key(UINT virtualKey, bool down) {
    SDL_Keycode key = SdlKeyFromVirtualKey(virtualKey);
    if (key == SDLK_UNKNOWN)
        return;
    const ShownWindow* shown = KeyboardWindow();
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Zero is enough here, because the translator sends keys to the focus window without looking
    // up the id.
    event.key.windowID = shown ? shown->Id() : 0;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    PushAndPump(event);
}

// The translator drops a text event that directly follows a key press which made a character, so
// send the key's release before separate text.
void SdlInjector::Text(const wchar_t* text) {
    std::string utf8 = kernel::ToUtf8(text);
    const ShownWindow* shown = KeyboardWindow();
    for (size_t from = 0; from < utf8.size();) {
        size_t length = PieceLength(utf8, from);
        // Zeroed for each piece, so the text stays terminated after the memcpy, which copies no
        // NUL.
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = shown ? shown->Id() : 0;
        std::memcpy(event.text.text, utf8.data() + from, length);
        PushAndPump(event);
        from += length;
    }
}

} // namespace present
