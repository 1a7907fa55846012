/*
 * Appends the window manager's reports to lists in call order, while a scope object swaps the
 * recorder in as the current presenter.
 */
#include "platform/present/headless.h"

#include <chrono>
#include <thread>

namespace present {

void HeadlessPresenter::TopLevelChanged(HWND hwnd) {
    m_changed.push_back(hwnd);
}

void HeadlessPresenter::TopLevelDestroyed(HWND hwnd) {
    m_destroyed.push_back(hwnd);
}

void HeadlessPresenter::SurfaceUpdated(HWND hwnd, const RECT& rect) {
    m_updates.push_back({hwnd, rect});
}

bool HeadlessPresenter::PumpInput(bool, int) {
    return false;
}

void HeadlessPresenter::ShowCursor(HCURSOR cursor) {
    m_cursor = cursor;
}

// Empties the three lists but keeps the last cursor.
void HeadlessPresenter::Clear() {
    m_changed.clear();
    m_destroyed.clear();
    m_updates.clear();
}

ScopedHeadless::ScopedHeadless() : m_previous(user::GetPresenter()) {
    user::SetPresenter(&m_presenter);
}

// Runs before m_presenter is destroyed; nested scopes must end in reverse order.
ScopedHeadless::~ScopedHeadless() {
    user::SetPresenter(m_previous);
}

} // namespace present
