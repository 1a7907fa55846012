// Reading icon and cursor images: the group directory of a resource, icon and cursor files, and the
// packed DIB of one image (colour rows, then the one-bit AND mask; 32-bit images may carry alpha).
#pragma once

#include "platform/user/icon/icon_image.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace user::icon {

struct Bytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// One image of an icon or cursor resource; for a cursor, `bytes` starts with the hot spot.
Bytes ResourceBytes(HINSTANCE instance, LPCWSTR name, LPCWSTR type);

// The image of a directory (RT_GROUP_ICON / RT_GROUP_CURSOR bytes, or a whole .ico / .cur file)
// closest to `size` pixels square. `image` finds an RT_ICON / RT_CURSOR image by number for a
// group directory.
std::optional<IconData> ReadDirectory(Bytes directory, bool cursor, int size,
                                      const std::function<Bytes(WORD id)>& image);

// One packed DIB image of `w` x `h` pixels at most 256 each; nothing for a broken or PNG image.
std::optional<Picture> ReadDibImage(Bytes bytes);

} // namespace user::icon
