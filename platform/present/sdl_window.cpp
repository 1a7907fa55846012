#include "platform/present/sdl_window.h"

#include "platform/kernel/text/textcodec.h"
#include "platform/present/sdl_x11.h"
#include "platform/user/presenter.h"
#include "platform/user/user_api.h"
#include "platform/user/window_text.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>

namespace present {
namespace {

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT Clip(const RECT& r, int width, int height) {
    return {std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
            std::min<LONG>(r.bottom, height)};
}

} // namespace

ShownWindow::ShownWindow(HWND hwnd, int scale) : m_hwnd(hwnd), m_scale(std::max(scale, 1)) {}

ShownWindow::~ShownWindow() {
    if (m_window)
        SDL_DestroyWindow(m_window);
}

bool TakesNoActivation(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
}

bool ShownWindow::Create(const RECT& rect, std::string* error) {
    m_title = user::WindowText(m_hwnd);
    // A menu or a dropped list is a popup the window system must neither manage nor focus: a
    // focused popup would take the activation from the window it belongs to and close itself.
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (TakesNoActivation(m_hwnd))
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    // A sizable window tells a window manager so, or the manager could neither size nor maximize it.
    else if (GetWindowLongW(m_hwnd, GWL_STYLE) & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    m_window = SDL_CreateWindow(kernel::ToUtf8(kernel::ForDisplay(m_title)).c_str(), rect.left * m_scale,
                                rect.top * m_scale, std::max<int>(rect.right - rect.left, 1) * m_scale,
                                std::max<int>(rect.bottom - rect.top, 1) * m_scale, flags);
    if (!m_window) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    m_rect = rect;
    m_origin = {rect.left, rect.top};
    return true;
}

void ShownWindow::Place(const RECT& rect) {
    // SDL waits for the move and reports no event for it, so the new corner is known from here on.
    if (rect.left != m_rect.left || rect.top != m_rect.top) {
        SDL_SetWindowPosition(m_window, rect.left * m_scale, rect.top * m_scale);
        m_origin = {rect.left, rect.top};
    }
    if (rect.right - rect.left != m_rect.right - m_rect.left ||
        rect.bottom - rect.top != m_rect.bottom - m_rect.top) {
        SDL_SetWindowSize(m_window, std::max<int>(rect.right - rect.left, 1) * m_scale,
                          std::max<int>(rect.bottom - rect.top, 1) * m_scale);
        MarkAllDirty();
    }
    m_rect = rect;
}

// A popup belongs to no window manager; whatever SDL reports of it echoes the platform's own moves.
bool ShownWindow::Moved(int x, int y) {
    x /= m_scale;
    y /= m_scale;
    if ((x == m_origin.x && y == m_origin.y) || TakesNoActivation(m_hwnd))
        return false;
    m_origin = {x, y};
    m_rect = {x, y, x + (m_rect.right - m_rect.left), y + (m_rect.bottom - m_rect.top)};
    SetWindowPos(m_hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool ShownWindow::Resized(int width, int height) {
    width /= m_scale;
    height /= m_scale;
    if ((width == m_rect.right - m_rect.left && height == m_rect.bottom - m_rect.top) ||
        TakesNoActivation(m_hwnd))
        return false;
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
    MarkAllDirty();
    SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void ShownWindow::Retitle() {
    std::wstring title = user::WindowText(m_hwnd);
    if (title != m_title) {
        m_title = title;
        SDL_SetWindowTitle(m_window, kernel::ToUtf8(kernel::ForDisplay(title)).c_str());
    }
}

// Under a window manager the real window is maximized and iconified too, so that the manager's own
// controls (a task bar, keys) see the state and can restore the window.
void ShownWindow::FollowState() {
    if (!m_managed || !m_visible || TakesNoActivation(m_hwnd))
        return;
    bool iconic = IsIconic(m_hwnd), zoomed = IsZoomed(m_hwnd);
    if (iconic) {
        if (!(SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED))
            SDL_MinimizeWindow(m_window);
        return;
    }
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(m_window);
    bool maximized = SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED;
    if (zoomed && !maximized)
        SDL_MaximizeWindow(m_window);
    else if (!zoomed && maximized)
        SDL_RestoreWindow(m_window);
}

void ShownWindow::StateChanged(Uint8 event) {
    if (!m_managed || TakesNoActivation(m_hwnd))
        return;
    bool iconic = IsIconic(m_hwnd), zoomed = IsZoomed(m_hwnd);
    WPARAM command = 0;
    if (event == SDL_WINDOWEVENT_MINIMIZED && !iconic)
        command = SC_MINIMIZE;
    else if (event == SDL_WINDOWEVENT_MAXIMIZED && (!zoomed || iconic))
        command = SC_MAXIMIZE;
    else if (event == SDL_WINDOWEVENT_RESTORED && iconic)
        command = SC_RESTORE;
    if (command)
        PostMessageW(m_hwnd, WM_SYSCOMMAND, command, 0);
}

bool ShownWindow::Sync(std::string* error) {
    RECT rect{0, 0, 0, 0};
    GetWindowRect(m_hwnd, &rect);
    bool visible = IsWindowVisible(m_hwnd);
    if (!m_window && !visible)
        return true;
    if (!m_window && !Create(rect, error))
        return false;
    if (m_visible && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) && !IsZoomed(m_hwnd))
        SDL_RestoreWindow(m_window); // a maximized window takes no new size
    Place(rect);
    Retitle();
    bool popup = TakesNoActivation(m_hwnd);
    if (visible && !m_visible) {
        if (!popup || !MapWithoutFocus(m_window))
            SDL_ShowWindow(m_window);
        MarkAllDirty();
    } else if (!visible && m_visible) {
        if (!popup || !Unmap(m_window))
            SDL_HideWindow(m_window);
    }
    bool shownNow = visible && !m_visible;
    m_visible = visible;
    if (shownNow)
        m_managed = WindowManagerRunning(m_window);
    FollowState();
    return true;
}

void ShownWindow::MarkDirty(const RECT& rect) {
    m_dirty = Union(m_dirty, rect);
}

void ShownWindow::MarkAllDirty() {
    m_dirty = {0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
}

void ShownWindow::Flush() {
    gdi::Surface* pixels = user::TopLevelSurface(m_hwnd);
    SDL_Surface* screen = m_window && m_visible ? SDL_GetWindowSurface(m_window) : nullptr;
    if (!pixels || !screen || pixels->pixels.empty())
        return;
    RECT dirty = Clip(m_dirty, std::min(pixels->width, screen->w / m_scale),
                      std::min(pixels->height, screen->h / m_scale));
    m_dirty = {0, 0, 0, 0};
    if (IsEmpty(dirty))
        return;
    // The surface's 0x00RRGGBB pixels are SDL's RGB888 layout, so SDL blits them without conversion
    // when the screen matches and converts them when it does not.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels->pixels.data(), pixels->width, pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source)
        return;
    SDL_Rect area{int(dirty.left), int(dirty.top), int(dirty.right - dirty.left),
                  int(dirty.bottom - dirty.top)};
    SDL_Rect target{area.x * m_scale, area.y * m_scale, area.w * m_scale, area.h * m_scale};
    if (m_scale == 1)
        SDL_BlitSurface(source, &area, screen, &target);
    else
        SDL_BlitScaled(source, &area, screen, &target); // nearest: whole squares of each pixel
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(m_window, &target, 1);
}

bool ShownWindow::ReadShown(gdi::Surface* pixels) const {
    SDL_Surface* screen = m_window && m_visible ? SDL_GetWindowSurface(m_window) : nullptr;
    SDL_Surface* copy = screen ? SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    if (!copy)
        return false;
    pixels->Resize(copy->w, copy->h);
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x)
            pixels->Row(y)[x] = row[x] & 0xffffff;
    }
    SDL_UnlockSurface(copy);
    SDL_FreeSurface(copy);
    return true;
}

} // namespace present
