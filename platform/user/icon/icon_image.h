// The pixels behind an icon or cursor handle, and the masked blit that icons and image lists share.
#pragma once

#include "platform/user/icons.h"

#include <cstdint>
#include <vector>

namespace user::icon {

// Rows top-down. `rgb` holds 0x00RRGGBB; `opaque` is 1 where the image covers and 0 where it is
// transparent (the mask's white).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
    std::vector<uint8_t> opaque;
    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgb(size_t(w) * h, 0), opaque(size_t(w) * h, 0) {}
    size_t Index(int x, int y) const { return size_t(y) * size_t(width) + size_t(x); }
};

struct IconData {
    Picture picture;
    bool isIcon = true;
    POINT hotSpot{0, 0};
    bool shared = false; // loaded from resources or the system: DestroyIcon leaves it alone
};

HICON AddIcon(IconData data);
// The icon of the handle; a cursor of the window core counts too. False for anything else.
bool PictureOf(HICON icon, Picture* picture, bool* isIcon = nullptr, POINT* hotSpot = nullptr);
bool RemoveIcon(HICON icon);

// Picture scaled to width x height by nearest neighbour.
Picture Scaled(const Picture& source, int width, int height);

// Draws `source` stretched over (x, y, cx, cy): DI_MASK clears the covered pixels' bits, DI_IMAGE
// sets the colour; both together leave transparent pixels exactly as they were.
BOOL BlitPicture(HDC dc, int x, int y, int cx, int cy, const Picture& source, UINT parts);

// The system icon for an IDI_ number, drawn by this layer; NULL for an unknown number.
HICON SystemIcon(ULONG_PTR id);

} // namespace user::icon
