#include "platform/present/sdl_presenter.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace present {

std::unique_ptr<SdlPresenter> SdlPresenter::Create(std::string* error) {
    // A click that focuses a window also acts on it, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window manager decides about minimising; SDL must not do it on its own when focus moves.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Window surfaces are plain shared-memory images: no OpenGL driver is loaded just to show pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<SdlPresenter>(new SdlPresenter());
}

SdlPresenter::~SdlPresenter() {
    m_windows.clear();
    m_cursors.Clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPresenter::TopLevelChanged(HWND hwnd) {
    auto& shown = m_windows[hwnd];
    if (!shown)
        shown = std::make_unique<ShownWindow>(hwnd);
    std::string error;
    if (!shown->Sync(&error))
        std::fprintf(stderr, "cannot show a window: %s\n", error.c_str());
}

void SdlPresenter::TopLevelDestroyed(HWND hwnd) {
    m_windows.erase(hwnd);
}

void SdlPresenter::SurfaceUpdated(HWND hwnd, const RECT& rect) {
    auto it = m_windows.find(hwnd);
    if (it != m_windows.end())
        it->second->MarkDirty(rect);
}

void SdlPresenter::ShowCursor(HCURSOR cursor) {
    m_cursors.Show(cursor);
}

void SdlPresenter::Flush() {
    for (auto& [hwnd, shown] : m_windows)
        shown->Flush();
}

const ShownWindow* SdlPresenter::Find(HWND hwnd) const {
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() || !it->second->Visible() ? nullptr : it->second.get();
}

size_t SdlPresenter::ShownCount() const {
    size_t count = 0;
    for (auto& [hwnd, shown] : m_windows)
        count += shown->Visible() ? 1 : 0;
    return count;
}

bool SdlPresenter::ReadShown(HWND hwnd, gdi::Surface* pixels) {
    Flush();
    const ShownWindow* shown = Find(hwnd);
    return shown && shown->ReadShown(pixels);
}

ShownWindow* SdlPresenter::FindById(Uint32 id) {
    for (auto& [hwnd, shown] : m_windows) {
        if (shown->Id() == id)
            return shown.get();
    }
    return nullptr;
}

void SdlPresenter::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        ShownWindow* shown = FindById(event.window.windowID);
        if (shown && event.window.event == SDL_WINDOWEVENT_MOVED)
            shown->Moved(event.window.data1, event.window.data2);
        if (shown && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            shown->MarkAllDirty();
    }
    m_translator.Translate(event, [this](Uint32 id, EventTarget* target) {
        ShownWindow* shown = FindById(id);
        if (!shown)
            return false;
        *target = {shown->Hwnd(), shown->Origin()};
        return true;
    });
}

bool SdlPresenter::PumpInput(bool wait, int timeoutMs) {
    Flush();
    if (ShownCount() == 0)
        return false;
    SDL_Event event;
    bool got =
        wait ? SDL_WaitEventTimeout(&event, timeoutMs < 0 ? -1 : timeoutMs) != 0 : SDL_PollEvent(&event) != 0;
    while (got) {
        Handle(event);
        got = SDL_PollEvent(&event) != 0;
    }
    Flush();
    return true;
}

} // namespace present
