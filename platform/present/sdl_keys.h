// SDL key codes to the platform's virtual keys.
#pragma once

#include "platform/kernel/wintypes.h"

#include <SDL2/SDL_keycode.h>

namespace present {

// The virtual key for an SDL key code; 0 for keys the platform has no virtual key for. Letters map to
// 'A'..'Z' and digits to '0'..'9' whatever the case, as virtual keys name keys, not characters.
UINT VirtualKeyFromSdl(SDL_Keycode key);

// The SDL key that VirtualKeyFromSdl maps to `vk` (the left one of a pair of modifiers), or
// SDLK_UNKNOWN; synthesized input uses it to send a virtual key through SDL.
SDL_Keycode SdlKeyFromVirtualKey(UINT vk);

} // namespace present
