// The table of icon handles. Handles count up from a base far from the window core's cursor
// handles and are never reused, so a destroyed icon's handle is refused rather than misread.
#include "platform/user/hooks.h"
#include "platform/user/icon/icon_image.h"

#include <map>
#include <memory>

namespace user::icon {
namespace {

// Keeps icon records in one process-wide map and hands out the map key, cast to HICON, as the
// handle. AddIcon stores a record, PictureOf copies its picture out and RemoveIcon drops it;
// DestroyIcon and CopyIcon are thin layers over these three. PictureOf also takes cursor handles,
// which it turns into the same Picture form, so its callers need no separate path for cursors.
struct Table {
    std::map<uintptr_t, IconData> icons;
    uintptr_t next = 0x40000000;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

HICON AddIcon(IconData data) {
    uintptr_t key = table().next++;
    table().icons.emplace(key, std::move(data));
    return reinterpret_cast<HICON>(key);
}

bool PictureOf(HICON icon, Picture* picture, bool* isIcon, POINT* hotSpot) {
    auto it = table().icons.find(reinterpret_cast<uintptr_t>(icon));
    if (it != table().icons.end()) {
        *picture = it->second.picture;
        if (isIcon)
            *isIcon = it->second.isIcon;
        if (hotSpot)
            *hotSpot = it->second.hotSpot;
        return true;
    }
    CursorImage cursor;
    if (!icon || !GetCursorImage(icon, &cursor) || cursor.argb.empty())
        return false;
    *picture = Picture(cursor.width, cursor.height);
    for (size_t i = 0; i < picture->rgb.size() && i < cursor.argb.size(); ++i) {
        picture->rgb[i] = cursor.argb[i] & 0xffffff;
        // Cursor pixels carry eight bits of alpha but a Picture only knows opaque or not, so alpha
        // is cut at half: 0x80 is opaque, 0x7f transparent.
        picture->opaque[i] = (cursor.argb[i] >> 24) >= 0x80;
    }
    if (isIcon)
        *isIcon = false;
    if (hotSpot)
        *hotSpot = cursor.hotSpot;
    return true;
}

bool RemoveIcon(HICON icon) {
    auto it = table().icons.find(reinterpret_cast<uintptr_t>(icon));
    if (it == table().icons.end())
        return false;
    // A shared icon stays in the table and success is still reported, so DestroyIcon on a system
    // icon leaves the handle working for its other holders.
    if (!it->second.shared)
        table().icons.erase(it);
    return true;
}

Picture Scaled(const Picture& source, int width, int height) {
    if (source.width == width && source.height == height)
        return source;
    Picture out(width, height);
    if (source.width <= 0 || source.height <= 0)
        return out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Nearest-pixel sampling: going from 32 wide to 16, x = 5 reads column 10. The product
            // is widened to 64 bits so that it cannot overflow before the division.
            size_t from = source.Index(int(int64_t(x) * source.width / width),
                                       int(int64_t(y) * source.height / height));
            out.rgb[out.Index(x, y)] = source.rgb[from];
            out.opaque[out.Index(x, y)] = source.opaque[from];
        }
    return out;
}

} // namespace user::icon

namespace user {

size_t LiveIconCount() {
    return icon::table().icons.size();
}

} // namespace user

BOOL DestroyIcon(HICON icon) {
    if (user::icon::RemoveIcon(icon))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HICON CopyIcon(HICON icon) {
    user::icon::IconData data;
    if (!user::icon::PictureOf(icon, &data.picture, &data.isIcon, &data.hotSpot))
        return nullptr;
    return user::icon::AddIcon(std::move(data));
}
