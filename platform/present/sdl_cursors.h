// The platform's cursors as SDL cursors: system cursors by shape, created cursors from their images.
#pragma once

#include "platform/kernel/wintypes.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

#include <map>

namespace present {

// The SDL system cursor for a platform cursor number (32512 for IDC_ARROW ...); the arrow for
// numbers SDL has no shape for.
SDL_SystemCursor SdlSystemCursorFor(int systemId);

class CursorCache {
public:
    CursorCache() = default;
    ~CursorCache();
    CursorCache(const CursorCache&) = delete;
    CursorCache& operator=(const CursorCache&) = delete;

    // Shows `cursor`, or hides the pointer for NULL. A handle that is no live cursor shows the arrow.
    void Show(HCURSOR cursor);
    // Frees every SDL cursor; SDL's video must still be running.
    void Clear();

private:
    SDL_Cursor* Make(HCURSOR cursor);

    // Handles of destroyed cursors may come back for new ones, so entries are keyed by handle and
    // remade whenever that handle shows a different image.
    struct Entry {
        SDL_Cursor* cursor = nullptr;
        int systemId = 0;
        size_t imageHash = 0;
    };
    std::map<HCURSOR, Entry> m_cursors;
    bool m_hidden = false;
};

} // namespace present
