// The presenter for tests: no display, no input of its own. It records what the window manager tells
// it, so a test can check that a window was shown, repainted or given a cursor.
#pragma once

#include "platform/user/presenter.h"

#include <vector>

namespace present {

class HeadlessPresenter : public user::Presenter {
public:
    struct Update {
        HWND hwnd;
        RECT rect;
    };

    void TopLevelChanged(HWND hwnd) override;
    void TopLevelDestroyed(HWND hwnd) override;
    void SurfaceUpdated(HWND hwnd, const RECT& rect) override;
    // All input comes from the test driver; a wait with a timeout sleeps it out, one without returns
    // false at once, as there is nothing to wait for.
    bool PumpInput(bool wait, int timeoutMs) override;
    void ShowCursor(HCURSOR cursor) override;

    const std::vector<HWND>& Changed() const { return m_changed; }
    const std::vector<HWND>& Destroyed() const { return m_destroyed; }
    const std::vector<Update>& Updates() const { return m_updates; }
    HCURSOR Cursor() const { return m_cursor; }
    void Clear();

private:
    std::vector<HWND> m_changed;
    std::vector<HWND> m_destroyed;
    std::vector<Update> m_updates;
    HCURSOR m_cursor = nullptr;
};

// Installs a headless presenter for its lifetime and restores the previous one afterwards.
class ScopedHeadless {
public:
    ScopedHeadless();
    ~ScopedHeadless();
    ScopedHeadless(const ScopedHeadless&) = delete;
    ScopedHeadless& operator=(const ScopedHeadless&) = delete;
    HeadlessPresenter& Presenter() { return m_presenter; }

private:
    HeadlessPresenter m_presenter;
    user::Presenter* m_previous;
};

} // namespace present
