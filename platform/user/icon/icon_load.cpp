// LoadIconW, LoadImageW and LoadCursorW from a module's resources or a file. Icons loaded by name
// are shared: each (module, name, size) is loaded once and DestroyIcon leaves it alone.
#include "platform/kernel/files/regularfile.h"
#include "platform/kernel/modules/modules.h"
#include "platform/kernel/text/textcodec.h"
#include "platform/user/hooks.h"
#include "platform/user/icon/icon_parse.h"

#include <map>
#include <string>
#include <tuple>

namespace user::icon {
namespace {

// Turns icon and cursor directories from module resources or files into handles. Load is the
// common path: it fetches the directory's image through FromModule or FromFile, then scales
// picture and hot spot to the size asked for. Icons then go to AddIcon, cursors through MakeCursor
// to the window core. SharedIcon and the cursor loader installed at static initialisation keep
// their handles in caches keyed by this function's text, in which a numeric name n becomes "#n".
std::wstring NameKey(LPCWSTR name) {
    if (IS_INTRESOURCE(name))
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
    return name;
}

std::optional<IconData> FromModule(HINSTANCE instance, LPCWSTR name, bool cursor, int size) {
    Bytes dir = ResourceBytes(instance, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
    if (!dir.data)
        return std::nullopt;
    // A group resource is only a directory; the pixels of each entry lie in a resource of their
    // own, fetched by the entry's number.
    auto image = [&](WORD id) {
        return ResourceBytes(instance, MAKEINTRESOURCEW(id), cursor ? RT_CURSOR : RT_ICON);
    };
    return ReadDirectory(dir, cursor, size, image);
}

std::optional<IconData> FromFile(LPCWSTR path, bool cursor, int size) {
    constexpr size_t kMaxIconFileBytes = 16u << 20;
    // Asking for one byte above the limit lets a file of exactly 16 MiB pass the check below while
    // a larger one is refused.
    std::optional<std::string> bytes = kernel::ReadRegularFile(kernel::ToUtf8(path), kMaxIconFileBytes + 1);
    if (!bytes || bytes->empty() || bytes->size() > kMaxIconFileBytes)
        return std::nullopt;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    return ReadDirectory(Bytes{data, bytes->size()}, cursor, size, [](WORD) { return Bytes{}; });
}

int RequestedSize(int value, UINT flags, int metric, int natural) {
    if (value > 0)
        return value;
    return (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(metric) : natural;
}

// The icon scaled to the size asked for (0: the image's own, or the default with LR_DEFAULTSIZE).
std::optional<IconData> Load(HINSTANCE instance, LPCWSTR name, bool cursor, int cx, int cy, UINT flags) {
    // Only the width guides the choice from the directory; without one the system metric does,
    // even when LR_DEFAULTSIZE is absent and the chosen image then keeps its own size.
    int wanted = cx > 0 ? cx : GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
    std::optional<IconData> data = (flags & LR_LOADFROMFILE) ? FromFile(name, cursor, wanted)
                                                             : FromModule(instance, name, cursor, wanted);
    if (!data)
        return std::nullopt;
    // Width and height are settled separately: a 32x32 image with cx 16, cy 0 and no
    // LR_DEFAULTSIZE becomes 16x32.
    int w = RequestedSize(cx, flags, cursor ? SM_CXCURSOR : SM_CXICON, data->picture.width);
    int h = RequestedSize(cy, flags, cursor ? SM_CYCURSOR : SM_CYICON, data->picture.height);
    if (w != data->picture.width || h != data->picture.height) {
        // Must come before the picture is replaced, as it divides by the old size: x 10 in a 32
        // wide image moves to 15 at width 48.
        data->hotSpot = POINT{LONG(data->hotSpot.x * w / data->picture.width),
                              LONG(data->hotSpot.y * h / data->picture.height)};
        data->picture = Scaled(data->picture, w, h);
    }
    return data;
}

HICON SharedIcon(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags) {
    static std::map<std::tuple<HINSTANCE, std::wstring, int, int, UINT>, HICON> cache;
    // The key holds the size as requested, not as loaded, and just the two flags that change what
    // Load returns.
    auto key = std::make_tuple(instance, NameKey(name), cx, cy, flags & (LR_DEFAULTSIZE | LR_LOADFROMFILE));
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<IconData> data = Load(instance, name, false, cx, cy, flags);
    if (!data)
        return nullptr;
    // Set before AddIcon takes the data, since DestroyIcon must not free a handle that the cache
    // will give out again. A failed load is not cached, so the next call tries again.
    data->shared = true;
    return cache[key] = AddIcon(std::move(*data));
}

HCURSOR MakeCursor(const IconData& data) {
    CursorImage image;
    image.width = data.picture.width;
    image.height = data.picture.height;
    image.hotSpot = data.hotSpot;
    image.argb.resize(data.picture.rgb.size());
    // Opaque pixels get full alpha, 0x00ff0000 becoming 0xffff0000; transparent ones become 0
    // whatever their colour.
    for (size_t i = 0; i < image.argb.size(); ++i)
        image.argb[i] = data.picture.opaque[i] ? 0xff000000u | data.picture.rgb[i] : 0u;
    return CreateCursorFromImage(image);
}

HCURSOR LoadModuleCursor(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags) {
    std::optional<IconData> data = Load(instance, name, true, cx, cy, flags);
    return data ? MakeCursor(*data) : nullptr;
}

// LoadCursorW(instance, name) of the window core finds module cursors here.
[[maybe_unused]] const bool g_cursorLoaderInstalled = [] {
    SetCursorResourceLoader([](HINSTANCE instance, LPCWSTR name) {
        static std::map<std::pair<HINSTANCE, std::wstring>, HCURSOR> cache;
        // The size is no part of this key because this path loads at the default cursor size.
        auto key = std::make_pair(instance, NameKey(name));
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
        HCURSOR cursor = LoadModuleCursor(instance, name, 0, 0, LR_DEFAULTSIZE);
        return cursor ? (cache[key] = cursor) : nullptr;
    });
    return true;
}();

} // namespace
} // namespace user::icon

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    // Without a module the name must be a system icon's number; a string name gives NULL.
    if (!instance)
        return IS_INTRESOURCE(name) ? user::icon::SystemIcon(reinterpret_cast<ULONG_PTR>(name)) : nullptr;
    HICON icon = user::icon::SharedIcon(instance, name, 0, 0, LR_DEFAULTSIZE);
    if (!icon)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return icon;
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    using namespace user::icon;
    switch (type) {
    case IMAGE_BITMAP:
        return (flags & LR_LOADFROMFILE) ? nullptr : LoadBitmapW(instance, name);
    case IMAGE_ICON:
        if (!instance && !(flags & LR_LOADFROMFILE))
            return LoadIconW(nullptr, name);
        // LR_SHARED returns the cached handle; otherwise each call below adds a separate icon,
        // which DestroyIcon can free.
        if (flags & LR_SHARED)
            return SharedIcon(instance, name, cx, cy, flags);
        if (std::optional<IconData> data = Load(instance, name, false, cx, cy, flags))
            return AddIcon(std::move(*data));
        return nullptr;
    case IMAGE_CURSOR:
        if (!instance && !(flags & LR_LOADFROMFILE))
            return LoadCursorW(nullptr, name);
        return LoadModuleCursor(instance, name, cx, cy, flags);
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}
