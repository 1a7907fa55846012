#include "platform/present/sdl_presenter.h"

#include "platform/kernel/text/textcodec.h"
#include "platform/present/display_scale.h"
#include "platform/present/sdl_inject.h"
#include "platform/present/sdl_x11.h"
#include "platform/user/drops.h"
#include "platform/user/user_api.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace present {
namespace {

// A wait on the X server looks at SDL's queue at least this often, for what arrives by other ways.
constexpr int kLongestWaitMs = 250;
// SDL re-reports the keys held at a focus change within this time of it, long before a hand could
// press one.
constexpr Uint32 kHeldKeysReportedWithinMs = 250;

} // namespace

std::unique_ptr<SdlPresenter> SdlPresenter::Create(std::string* error, int scaleSetting) {
    // A click that focuses a window also acts on it, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window manager decides about minimising; SDL must not do it on its own when focus moves.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Window surfaces are plain shared-memory images: no OpenGL driver is loaded just to show pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A close request to the last window is its close command like any other: SDL's own quit on it
    // would end the loop before the application asks about unsaved work.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_StartTextInput();
    std::unique_ptr<SdlPresenter> presenter(new SdlPresenter());
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool onX = driver && std::string(driver) == "x11";
    presenter->m_scale = ChooseDisplayScale(scaleSetting, std::getenv("GDK_SCALE"), onX ? XResourceDpi() : 0);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
        user::SetScreenSize(mode.w / presenter->m_scale, mode.h / presenter->m_scale);
    if (onX)
        presenter->m_selection = std::make_unique<XSelection>(nullptr);
    return presenter;
}

SdlPresenter::~SdlPresenter() {
    // Members are destroyed only after this body, so windows and cursors are released by hand
    // while SDL's video still runs.
    m_windows.clear();
    m_cursors.Clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPresenter::TopLevelChanged(HWND hwnd) {
    auto& shown = m_windows[hwnd];
    if (!shown)
        shown = std::make_unique<ShownWindow>(hwnd, m_scale);
    bool wasVisible = shown->Visible();
    std::string error;
    if (!shown->Sync(&error))
        std::fprintf(stderr, "cannot show a window: %s\n", error.c_str());
    if (wasVisible && !shown->Visible())
        NoteHiding(*shown);
}

void SdlPresenter::TopLevelDestroyed(HWND hwnd) {
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return;
    // Must precede the erase, since the check compares SDL's focus with the native window that the
    // erase destroys.
    NoteHiding(*it->second);
    m_windows.erase(it);
    // Forgotten so that a later window with the same handle value counts as a new owner and gets
    // the focus.
    if (m_keyboardOwner == hwnd)
        m_keyboardOwner = nullptr;
}

void SdlPresenter::NoteHiding(const ShownWindow& shown) {
    if (!shown.Native())
        return;
    if (SDL_GetKeyboardFocus() == shown.Native())
        m_refocus = true;
}

void SdlPresenter::KeepKeyboardFocus() {
    HWND active = GetActiveWindow();
    const ShownWindow* shown = active ? Find(active) : nullptr;
    if (!shown || (active == m_keyboardOwner && !m_refocus))
        return;
    m_keyboardOwner = active;
    m_refocus = false;
    if (SDL_GetKeyboardFocus() != shown->Native()) {
        // The active window comes to the front too: a dialog focused behind the owner a window manager
        // raised (a click on it, its taskbar entry) would leave the user a disabled window and no way on.
        SDL_RaiseWindow(shown->Native());
        SDL_SetWindowInputFocus(shown->Native());
    }
}

// Compares the capture's state with the grab's on each call, so a grab the server refused is tried
// again at the next pump.
void SdlPresenter::FollowCapture() {
    HWND capture = GetCapture();
    HWND root = capture ? GetAncestor(capture, GA_ROOT) : nullptr;
    const ShownWindow* shown = root && TakesNoActivation(root) ? Find(root) : nullptr;
    if (!shown)
        m_grab.Stop();
    else if (!m_grab.Active())
        m_grab.Start(shown->Native());
}

bool SdlPresenter::PollGrab() {
    bool fed = false;
    m_grab.Poll([&fed, this](PointerGrab::Kind kind, int button, int x, int y) {
        POINT screen{x / m_scale, y / m_scale};
        if (kind == PointerGrab::Kind::Move) {
            user::InputMouseMove(screen);
            fed = true;
            return;
        }
        static const user::MouseButton kButtons[] = {user::MouseButton::Left, user::MouseButton::Middle,
                                                     user::MouseButton::Right};
        if (button < 1 || button > 3)
            return;
        user::InputMouseMove(screen);
        user::InputMouseButton(kButtons[button - 1], kind == PointerGrab::Kind::Press, screen);
        fed = true;
    });
    return fed;
}

bool SdlPresenter::NextEvent(SDL_Event* event, bool wait, int timeoutMs) {
    if (SDL_PollEvent(event))
        return true;
    if (!wait || m_grab.Pending())
        return false;
    SDL_Window* any = m_windows.empty() ? nullptr : m_windows.begin()->second->Native();
    if (!WaitForInput(any, m_grab, timeoutMs < 0 ? kLongestWaitMs : std::min(timeoutMs, kLongestWaitMs),
                      m_selection ? m_selection->Descriptor() : -1))
        return SDL_WaitEventTimeout(event, timeoutMs < 0 ? -1 : timeoutMs) != 0;
    return SDL_PollEvent(event) != 0;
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

// SDL events carry a window id while the map is keyed by handle, hence the search. Null is normal
// for an event queued before its window was destroyed.
ShownWindow* SdlPresenter::FindById(Uint32 id) {
    for (auto& [hwnd, shown] : m_windows) {
        if (shown->Id() == id)
            return shown.get();
    }
    return nullptr;
}

void SdlPresenter::HandleWindowEvent(const SDL_WindowEvent& event) {
    ShownWindow* shown = FindById(event.windowID);
    if (!shown)
        return;
    // A manager moves or sizes a window on Alt and a drag it keeps to itself; the host sees the Alt
    // alone, which must not enter menu mode when it is released.
    bool fromOutside = false;
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        fromOutside = shown->Moved(event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        fromOutside = shown->Resized(event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        shown->MarkAllDirty();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        shown->StateChanged(event.event);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (shown->Hwnd() != GetActiveWindow())
            m_refocus = true;
        m_focusGainedAt = event.timestamp;
        break;
    }
    if (fromOutside && GetAsyncKeyState(VK_MENU) < 0)
        user::InputKeptByWindowSystem();
}

// A window dragged or sized by its frame moves under the pointer, and the moves and the release SDL
// queued before it moved are relative to where it was; while a button is held the pointer's place
// comes from the server instead.
SDL_Event SdlPresenter::WithDraggedPointer(const SDL_Event& event) {
    SDL_Event e = event;
    bool dragging = (e.type == SDL_MOUSEMOTION && e.motion.state && e.motion.which != kInjectedMouseId) ||
                    (e.type == SDL_MOUSEBUTTONUP && e.button.which != kInjectedMouseId);
    const ShownWindow* shown =
        dragging ? FindById(e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID) : nullptr;
    int x = 0, y = 0;
    if (!shown)
        return e;
    SDL_GetGlobalMouseState(&x, &y);
    // In the real window's pixels, as SDL reports them.
    x -= shown->Origin().x * m_scale;
    y -= shown->Origin().y * m_scale;
    if (e.type == SDL_MOUSEMOTION)
        e.motion.x = x, e.motion.y = y;
    else
        e.button.x = x, e.button.y = y;
    return e;
}

void SdlPresenter::HandleDrop(const SDL_DropEvent& event) {
    if (event.type == SDL_DROPBEGIN)
        m_dropped.clear();
    if (event.file) {
        if (event.type == SDL_DROPFILE)
            m_dropped.push_back(kernel::FromUtf8(event.file));
        SDL_free(event.file);
    }
    if (event.type != SDL_DROPCOMPLETE)
        return;
    std::vector<std::wstring> files = std::move(m_dropped);
    m_dropped.clear();
    ShownWindow* shown = FindById(event.windowID);
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    if (shown && !files.empty())
        user::InputDropFiles(shown->Hwnd(), POINT{x / m_scale, y / m_scale}, files);
}

void SdlPresenter::Handle(const SDL_Event& raw) {
    if (raw.type == SDL_WINDOWEVENT)
        HandleWindowEvent(raw.window);
    if (raw.type == SDL_DROPBEGIN || raw.type == SDL_DROPFILE || raw.type == SDL_DROPTEXT ||
        raw.type == SDL_DROPCOMPLETE)
        return HandleDrop(raw.drop);
    SDL_Event event = WithDraggedPointer(raw);
    m_translator.Translate(event, [this](Uint32 id, EventTarget* target) {
        ShownWindow* shown = FindById(id);
        if (!shown)
            return false;
        *target = {shown->Hwnd(), shown->Origin(), m_scale};
        return true;
    });
    if (m_focusGainedAt && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                            event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)) {
        const bool alt = event.type == SDL_KEYDOWN &&
                         (event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT);
        if (alt && SDL_TICKS_PASSED(*m_focusGainedAt + kHeldKeysReportedWithinMs, event.key.timestamp))
            user::InputKeptByWindowSystem();
        m_focusGainedAt.reset();
    }
}

bool SdlPresenter::PumpInput(bool wait, int timeoutMs) {
    Flush();
    if (ShownCount() == 0)
        return false;
    KeepKeyboardFocus();
    FollowCapture();
    SDL_Event event;
    bool got = NextEvent(&event, wait, timeoutMs);
    while (got) {
        Handle(event);
        got = SDL_PollEvent(&event) != 0;
    }
    PollGrab();
    if (m_selection)
        m_selection->Serve();
    KeepKeyboardFocus();
    FollowCapture();
    Flush();
    return true;
}

} // namespace present
