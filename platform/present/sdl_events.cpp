#include "platform/present/sdl_events.h"

#include "platform/kernel/text/textcodec.h"
#include "platform/present/sdl_keys.h"
#include "platform/present/sdl_window.h"
#include "platform/user/presenter.h"
#include "platform/user/user_api.h"

namespace present {
namespace {

POINT ScreenPoint(const EventTarget& target, int x, int y) {
    return {target.origin.x + x / target.scale, target.origin.y + y / target.scale};
}

bool MouseButtonOf(Uint8 sdlButton, user::MouseButton* button) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        *button = user::MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        *button = user::MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        *button = user::MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

bool TranslateButton(const SDL_MouseButtonEvent& e, const EventTarget& target) {
    user::MouseButton button;
    if (!MouseButtonOf(e.button, &button))
        return false;
    POINT screen = ScreenPoint(target, e.x, e.y);
    // SDL may report a button at a point it sent no motion for; the window manager hit-tests with
    // the pointer position, so it moves there first.
    POINT pointer{0, 0};
    if (!GetCursorPos(&pointer) || pointer.x != screen.x || pointer.y != screen.y)
        user::InputMouseMove(screen);
    user::InputMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, screen);
    return true;
}

// A click on a window that a modal dialog disabled activates the dialog, as the platform does. A
// popup that takes no activation leaves it where it is, whatever the window system focused.
void Activate(HWND hwnd) {
    if (TakesNoActivation(hwnd))
        return;
    HWND target = IsWindowEnabled(hwnd) ? hwnd : GetLastActivePopup(hwnd);
    if (target && IsWindowEnabled(target) && GetActiveWindow() != target)
        SetActiveWindow(target);
}

bool TranslateWindowEvent(const SDL_WindowEvent& e, const EventTarget& target) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        PostMessageW(target.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Activate(target.hwnd);
        return true;
    default:
        return false;
    }
}

Uint32 WindowIdOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    case SDL_TEXTINPUT:
        return event.text.windowID;
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    default:
        return 0;
    }
}

} // namespace

bool SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& e) {
    UINT vk = VirtualKeyFromSdl(e.keysym.sym);
    if (vk == 0)
        return false;
    bool down = e.type == SDL_KEYDOWN;
    user::InputKey(vk, down);
    // The window manager makes the character of a plain key, and of a Ctrl+Alt key, which some
    // layouts type with; Alt alone makes a menu or mnemonic key (WM_SYSCHAR), never a character,
    // whatever text the window system makes of the same press.
    bool ctrl = e.keysym.mod & KMOD_CTRL, alt = e.keysym.mod & KMOD_ALT;
    bool madeChar = ctrl == alt && MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) != 0;
    m_keyMadeText = down && !(e.keysym.mod & KMOD_GUI) && ((alt && !ctrl) || madeChar);
    return true;
}

bool SdlEventTranslator::TranslateText(const SDL_TextInputEvent& e, bool keyMadeIt) {
    std::wstring text = kernel::FromUtf8(e.text);
    if (text.empty() || keyMadeIt)
        return false;
    user::InputText(text.c_str());
    return true;
}

bool SdlEventTranslator::Translate(const SDL_Event& event, const TargetLookup& lookup) {
    bool keyMadeText = m_keyMadeText;
    m_keyMadeText = false;
    if (event.type == SDL_QUIT) {
        PostQuitMessage(0);
        return true;
    }
    // Keys and text go to the focus window whichever SDL window had the keyboard.
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        return TranslateKey(event.key);
    if (event.type == SDL_TEXTINPUT)
        return TranslateText(event.text, keyMadeText);
    EventTarget target;
    if (!lookup(WindowIdOf(event), &target))
        return false;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        user::InputMouseMove(ScreenPoint(target, event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateButton(event.button, target);
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window, target);
    default:
        return false;
    }
}

} // namespace present
