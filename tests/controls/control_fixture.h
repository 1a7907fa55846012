// A parent window that records what its controls tell it (commands, notifications, draw-item and
// scroll messages, with copies of the structures they point to), and a fixture that creates controls
// on it and checks that every test gives back its windows and device contexts.
#pragma once

#include "platform/present/driver.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace controlstest {

struct Event {
    UINT msg = 0;
    int id = 0;          // control id
    UINT code = 0;       // notification code, or the scroll code of WM_HSCROLL / WM_VSCROLL
    int pos = 0;         // scroll position of WM_HSCROLL / WM_VSCROLL
    HWND from = nullptr; // the control
    NMLISTVIEW listView{};
    DRAWITEMSTRUCT drawItem{};
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, RECT r, int id = 100, DWORD exStyle = 0);
    std::vector<Event> EventsOf(UINT msg) const;
    // Codes of WM_COMMAND (or WM_NOTIFY) events from control `id`, in order.
    std::vector<UINT> CommandCodes(int id) const;
    std::vector<UINT> NotifyCodes(int id) const;
    void ClearEvents() { events.clear(); }
    std::wstring TextOf(HWND hwnd) const;

    HWND parent = nullptr;
    std::vector<Event> events;
    // Runs inside the parent's handler for each recorded event.
    std::function<void(const Event&)> onEvent;
    LRESULT notifyResult = 0;
    // Answers any message the parent gets before the recording and the default procedure.
    std::function<std::optional<LRESULT>(UINT msg, WPARAM wParam, LPARAM lParam)> parentHandler;

private:
    static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    size_t windowsAtStart_ = 0;
    size_t dcsAtStart_ = 0;
    size_t blocksAtStart_ = 0;
};

COLORREF PixelAt(HWND hwnd, int x, int y);
inline COLORREF Sys(int index) {
    return GetSysColor(index);
}

} // namespace controlstest
