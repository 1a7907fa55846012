/*
 * Turns platform cursor handles into SDL cursors and caches them. Show hides the pointer or asks
 * Make for the cursor; Make reuses the cached one while the handle still stands for the same
 * image, and otherwise builds a replacement. The cache owns its SDL cursors until Clear, which the
 * destructor also calls.
 */
#include "platform/present/sdl_cursors.h"

#include "platform/user/hooks.h"

#include <functional>
#include <string_view>

namespace present {
namespace {

struct SystemShape {
    int id;
    SDL_SystemCursor shape;
};

constexpr SystemShape kShapes[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW},    {32513, SDL_SYSTEM_CURSOR_IBEAM},
    {32514, SDL_SYSTEM_CURSOR_WAIT},     {32515, SDL_SYSTEM_CURSOR_CROSSHAIR},
    {32516, SDL_SYSTEM_CURSOR_ARROW},    {32640, SDL_SYSTEM_CURSOR_SIZEALL},
    {32642, SDL_SYSTEM_CURSOR_SIZENWSE}, {32643, SDL_SYSTEM_CURSOR_SIZENESW},
    {32644, SDL_SYSTEM_CURSOR_SIZEWE},   {32645, SDL_SYSTEM_CURSOR_SIZENS},
    {32646, SDL_SYSTEM_CURSOR_SIZEALL},  {32648, SDL_SYSTEM_CURSOR_NO},
    {32649, SDL_SYSTEM_CURSOR_HAND},     {32650, SDL_SYSTEM_CURSOR_WAITARROW},
    {32651, SDL_SYSTEM_CURSOR_ARROW},
};

// The height needs no term of its own: ColorCursor accepts only images whose pixel count is width
// times height.
size_t HashImage(const user::CursorImage& image) {
    std::string_view bytes(reinterpret_cast<const char*>(image.argb.data()), image.argb.size() * 4);
    return std::hash<std::string_view>{}(bytes) ^ size_t(image.width) << 1 ^ size_t(image.hotSpot.x) << 7 ^
           size_t(image.hotSpot.y) << 13;
}

SDL_Cursor* ColorCursor(const user::CursorImage& image) {
    // Null makes the caller fall back to a system cursor; the size check keeps SDL from reading
    // past the pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != size_t(image.width) * size_t(image.height))
        return nullptr;
    // SDL copies the pixels, so the surface may wrap the image's own buffer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotSpot.x, image.hotSpot.y);
    SDL_FreeSurface(surface);
    return cursor;
}

} // namespace

SDL_SystemCursor SdlSystemCursorFor(int systemId) {
    for (const SystemShape& s : kShapes) {
        if (s.id == systemId)
            return s.shape;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

CursorCache::~CursorCache() {
    Clear();
}

void CursorCache::Clear() {
    for (auto& [handle, entry] : m_cursors)
        SDL_FreeCursor(entry.cursor);
    m_cursors.clear();
}

SDL_Cursor* CursorCache::Make(HCURSOR cursor) {
    user::CursorImage image;
    if (!user::GetCursorImage(cursor, &image))
        image.systemId = 32512;
    // System cursors are told apart by systemId alone, so their hash stays 0.
    size_t hash = image.systemId ? 0 : HashImage(image);
    Entry& entry = m_cursors[cursor];
    if (entry.cursor && entry.systemId == image.systemId && entry.imageHash == hash)
        return entry.cursor;
    SDL_Cursor* made = image.systemId ? nullptr : ColorCursor(image);
    // Also reached when an image cursor could not be made; systemId is 0 then, which
    // SdlSystemCursorFor maps to the arrow.
    if (!made)
        made = SDL_CreateSystemCursor(SdlSystemCursorFor(image.systemId));
    // Keeps the handle's earlier cursor if there is one; for a new entry this is null, and Show
    // leaves the current cursor in place.
    if (!made)
        return entry.cursor;
    // SDL_FreeCursor on the active cursor makes SDL fall back to its default, so set the new one first.
    SDL_SetCursor(made);
    if (entry.cursor)
        SDL_FreeCursor(entry.cursor);
    entry = {made, image.systemId, hash};
    return made;
}

void CursorCache::Show(HCURSOR cursor) {
    if (!cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        m_hidden = true;
        return;
    }
    if (SDL_Cursor* made = Make(cursor))
        SDL_SetCursor(made);
    if (m_hidden) {
        SDL_ShowCursor(SDL_ENABLE);
        m_hidden = false;
    }
}

} // namespace present
