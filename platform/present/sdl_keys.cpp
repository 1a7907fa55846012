/*
 * Translates key codes both ways between SDL and virtual keys, with no state beyond constant
 * tables. Each direction handles letters and digits by arithmetic, keypad digits and function keys
 * by their position in a table, and the rest by a scan of kNamedKeys. That table serves both
 * directions, so its order decides which SDL key stands for a virtual key that several SDL keys
 * share.
 */
#include "platform/present/sdl_keys.h"

#include "platform/user/input_constants.h"

namespace present {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    UINT vk;
};

// Order matters where a virtual key repeats: the reverse lookup takes the first match, so
// VK_RETURN gives SDLK_RETURN rather than SDLK_KP_ENTER, and VK_OEM_PLUS gives SDLK_EQUALS. An
// added alias belongs after the main key.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_HELP, VK_HELP},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_CLEAR, VK_CLEAR},
    // The window layer tracks the generic modifier keys; left and right report the same key.
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Indexed by the digit. SDL numbers keypad 0 after keypad 9, so plain arithmetic from SDLK_KP_0
// would miss the other digits.
constexpr SDL_Keycode kKeypadDigits[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                         SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

constexpr SDL_Keycode kFunctionKeys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                         SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};

// Position of the key in the table, or -1. Position 0 is a hit, hence the callers' test for i >=
// 0.
template <size_t N> int IndexIn(const SDL_Keycode (&keys)[N], SDL_Keycode key) {
    for (size_t i = 0; i < N; ++i) {
        if (keys[i] == key)
            return int(i);
    }
    return -1;
}

} // namespace

UINT VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL names letter keys by their lower-case characters: SDLK_c is 2 past SDLK_a and gives 'A'
    // + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return UINT('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return UINT('0' + (key - SDLK_0));
    if (int i = IndexIn(kKeypadDigits, key); i >= 0)
        return UINT(VK_NUMPAD0 + i);
    if (int i = IndexIn(kFunctionKeys, key); i >= 0)
        return UINT(VK_F1 + i);
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.sdl == key)
            return pair.vk;
    }
    return 0;
}

SDL_Keycode SdlKeyFromVirtualKey(UINT vk) {
    if (vk >= 'A' && vk <= 'Z')
        return SDL_Keycode(SDLK_a + int(vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return SDL_Keycode(SDLK_0 + int(vk - '0'));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return kKeypadDigits[vk - VK_NUMPAD0];
    // VK_F5 is 4 past VK_F1 and picks kFunctionKeys[4], SDLK_F5. Function keys above F12 are in
    // neither table and end as SDLK_UNKNOWN.
    if (vk >= VK_F1 && vk <= VK_F12)
        return kFunctionKeys[vk - VK_F1];
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.vk == vk)
            return pair.sdl;
    }
    return SDLK_UNKNOWN;
}

} // namespace present
