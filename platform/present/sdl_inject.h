// Synthesized input for real windows: each event is pushed into SDL's event queue as SDL would report
// it for the window under the point, then the presenter translates it like any real event. The X
// server does not see these events (there is no input-synthesis extension to rely on), but everything
// from SDL's queue onward is the path real input takes.
#pragma once

#include "platform/present/driver.h"
#include "platform/present/sdl_presenter.h"

namespace present {

// The mouse instance synthesized pointer events carry, so that the presenter never mistakes them for
// the server's pointer (SDL's own mouse is instance 0).
constexpr Uint32 kInjectedMouseId = 0x494e4a31;

class SdlInjector : public InputInjector {
public:
    explicit SdlInjector(SdlPresenter& presenter) : m_presenter(presenter) {}

    void MouseMove(POINT screen) override;
    void MouseButton(user::MouseButton button, bool down, POINT screen) override;
    void Key(UINT virtualKey, bool down) override;
    void Text(const wchar_t* text) override;

private:
    // The shown window SDL would report the pointer in: the capturing one, else the one under it.
    const ShownWindow* WindowAt(POINT screen) const;
    const ShownWindow* KeyboardWindow() const;
    void PushAndPump(SDL_Event& event);

    SdlPresenter& m_presenter;
    Uint32 m_buttons = 0;
};

} // namespace present
