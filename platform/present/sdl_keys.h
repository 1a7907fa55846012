// SDL key codes to the platform's virtual keys.
#pragma once

#include "platform/kernel/wintypes.h"

#include <SDL2/SDL_keycode.h>

namespace present {

// The virtual key for an SDL key code; 0 for keys the platform has no virtual key for. Letters map to
// 'A'..'Z' and digits to '0'..'9' whatever the case, as virtual keys name keys, not characters.
UINT VirtualKeyFromSdl(SDL_Keycode key);

} // namespace present
