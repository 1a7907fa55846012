/*
 * Checks the translation between SDL keys and Windows virtual keys in both directions. Chosen
 * pairs and keys without a counterpart cover the way in, and a walk over the virtual keys checks
 * that each one sent out comes back unchanged.
 */
#include "platform/present/sdl_keys.h"

#include "platform/user/input_constants.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlKeys, MapsKeysToTheirVirtualKeys) {
    // Several SDL keys may share a virtual key: both Enter keys give VK_RETURN and both Shift keys
    // give VK_SHIFT, so the side is lost on the way in.
    struct Case {
        SDL_Keycode sdl;
        UINT vk;
    } cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_9, VK_NUMPAD9},
        {SDLK_F1, VK_F1},
        {SDLK_F12, VK_F12},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_TAB, VK_TAB},
        {SDLK_BACKSPACE, VK_BACK},
        {SDLK_DELETE, VK_DELETE},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, VK_SHIFT},
        {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_MINUS, VK_OEM_MINUS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(present::VirtualKeyFromSdl(c.sdl), c.vk) << "SDL key " << SDL_Keycode(c.sdl);
}

TEST(SdlKeys, KeysWithoutAVirtualKeyMapToZero) {
    for (SDL_Keycode key : {SDL_Keycode(SDLK_UNKNOWN), SDL_Keycode(SDLK_AUDIOPLAY), SDL_Keycode(SDLK_F24)})
        EXPECT_EQ(present::VirtualKeyFromSdl(key), 0u) << "SDL key " << key;
}

TEST(SdlKeys, EveryVirtualKeyWithAnSdlKeyMapsBackToItself) {
    int mapped = 0;
    // Starts at 1 because 0 is the answer for a key without a virtual key.
    for (UINT vk = 1; vk < 256; ++vk) {
        SDL_Keycode sdl = present::SdlKeyFromVirtualKey(vk);
        if (sdl == SDLK_UNKNOWN)
            continue;
        ++mapped;
        EXPECT_EQ(present::VirtualKeyFromSdl(sdl), vk)
            << "virtual key " << vk << " went out as SDL key " << sdl;
    }
    // Two SDL keys map to VK_SHIFT, so the way back has to settle on one, the left.
    EXPECT_EQ(present::SdlKeyFromVirtualKey(VK_SHIFT), SDLK_LSHIFT);
    EXPECT_EQ(present::SdlKeyFromVirtualKey(VK_LBUTTON), SDLK_UNKNOWN);
    // Without a lower bound the loop would also pass if every key were skipped as unknown.
    EXPECT_GT(mapped, 80);
}

} // namespace
