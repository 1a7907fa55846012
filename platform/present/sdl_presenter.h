// The presenter for real windows: every visible top-level window in its own borderless SDL window,
// real mouse and keyboard input, the platform's cursors.
#pragma once

#include "platform/present/sdl_cursors.h"
#include "platform/present/sdl_events.h"
#include "platform/present/sdl_window.h"
#include "platform/present/sdl_x11.h"
#include "platform/present/x_selection.h"
#include "platform/user/presenter.h"

#include <SDL2/SDL_events.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace present {

class SdlPresenter : public user::Presenter {
public:
    // Starts SDL's video; NULL with SDL's reason in `error` when there is no display.
    // `scaleSetting` (1 to 3) overrides the scale the desktop asks for; 0 takes the desktop's.
    static std::unique_ptr<SdlPresenter> Create(std::string* error = nullptr, int scaleSetting = 0);
    ~SdlPresenter() override;

    void TopLevelChanged(HWND hwnd) override;
    void TopLevelDestroyed(HWND hwnd) override;
    void SurfaceUpdated(HWND hwnd, const RECT& rect) override;
    // Shows what was painted, then feeds SDL's events to the window manager. Returns false once no
    // window is shown, so that a loop waiting on the last closed window ends.
    bool PumpInput(bool wait, int timeoutMs) override;
    void ShowCursor(HCURSOR cursor) override;

    // Copies every pending surface change to the screen now.
    void Flush();
    // The SDL window showing `hwnd`, NULL when it is not shown.
    const ShownWindow* Find(HWND hwnd) const;
    size_t ShownCount() const;
    // The pixels the screen was given for `hwnd`, after flushing what is pending.
    bool ReadShown(HWND hwnd, gdi::Surface* pixels);
    // The whole-number scale every window is shown at (1 at 96 dpi).
    int Scale() const { return m_scale; }
    // The desktop's clipboard (the X CLIPBOARD selection), NULL when SDL does not run on X.
    DesktopClipboard* Clipboard() {
        return m_selection && m_selection->Connected() ? m_selection.get() : nullptr;
    }

private:
    SdlPresenter() = default;
    ShownWindow* FindById(Uint32 id);
    void Handle(const SDL_Event& event);
    SDL_Event WithDraggedPointer(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // Files dropped from the desktop (XDND, which SDL reports file by file) go to the window under
    // the pointer once the drop is complete.
    void HandleDrop(const SDL_DropEvent& event);
    // Gives the window system's keyboard focus to the platform's active window whenever that changes,
    // a popup took the focus, or the window holding it went away: without a window manager nothing
    // else would, and keys would be lost.
    void KeepKeyboardFocus();
    void NoteHiding(const ShownWindow& shown);
    // While a menu or a dropped list holds the capture, the pointer is grabbed, so that a click
    // anywhere on the screen reaches it and closes it, as the platform's capture does.
    void FollowCapture();
    // Feeds the grab's pointer events to the window manager; true when there were any.
    bool PollGrab();
    bool NextEvent(SDL_Event* event, bool wait, int timeoutMs);

    PointerGrab m_grab;
    int m_scale = 1;
    std::vector<std::wstring> m_dropped;
    // Served at every turn of the input loop, so what the host copied stays on the clipboard.
    std::unique_ptr<XSelection> m_selection;

    HWND m_keyboardOwner = nullptr;
    bool m_refocus = false;
    // SDL reports the keys held when a window gains the focus as pressed anew, right after the focus
    // (the time it came, while no input followed it); an Alt so reported was pressed elsewhere, and
    // its release is no Alt pressed alone.
    std::optional<Uint32> m_focusGainedAt;

    std::map<HWND, std::unique_ptr<ShownWindow>> m_windows;
    CursorCache m_cursors;
    SdlEventTranslator m_translator;
};

} // namespace present
