// The test driver: finds windows, drives them through the real input path, runs the loop, drives
// nested modal dialogs, takes screenshots and reads the platform's counters. Usable from any test.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/present/golden.h"
#include "platform/user/presenter.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace present {

// ---- Finding windows. With `parent` NULL the search covers the top-level windows only; otherwise
// every descendant of `parent`, depth first in z-order. Hidden windows are found too.

HWND FindByClass(HWND parent, const wchar_t* className);
HWND FindById(HWND parent, int controlId);
// Matches the window text exactly, or with its mnemonic ampersands removed ("&Open" for "Open").
HWND FindByText(HWND parent, const wchar_t* text);
HWND FindWindowWhere(HWND parent, const std::function<bool(HWND)>& match);

// ---- Input. Points are in the client coordinates of `hwnd`; they become screen points
// (ClientToScreen) and go in through the window manager's input calls, or through the injector set
// below. The loop runs until idle after every event, so handlers see the state a user would.

class InputInjector {
public:
    virtual ~InputInjector() = default;
    virtual void MouseMove(POINT screen) = 0;
    virtual void MouseButton(user::MouseButton button, bool down, POINT screen) = 0;
    virtual void Key(UINT virtualKey, bool down) = 0;
    virtual void Text(const wchar_t* text) = 0;
};
// NULL (the default) feeds the window manager directly. Returns the previous injector.
InputInjector* SetInputInjector(InputInjector* injector);

void MoveMouse(HWND hwnd, POINT client);
void Click(HWND hwnd, POINT client, user::MouseButton button = user::MouseButton::Left);
void DoubleClick(HWND hwnd, POINT client);
// Presses at `from`, moves in `steps` equal steps and releases at `to`.
void Drag(HWND hwnd, POINT from, POINT to, int steps = 4);
// The centre of the client area.
POINT ClientCenter(HWND hwnd);
// The centre of the control `id` in its dialog's client coordinates, where a click on it lands.
POINT ControlCenter(HWND dialog, int id);
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void PressKey(UINT virtualKey);
// Each character as text input (WM_CHAR to the focus window).
void Type(const wchar_t* text);

// Dispatches everything pending, as user::RunUntilIdle.
size_t RunUntilIdle();

// ---- Modal dialogs. While a ModalScripts lives, each dialog that becomes modal runs the next script
// queued with Then(), inside its modal loop, so a script may click a button that opens a nested
// dialog driven by the following script. A dialog that finds no script left is recorded and sent
// WM_CLOSE, so a test fails instead of hanging. The innermost ModalScripts alone handles dialogs; the
// previous modal hook comes back when it ends.
class ModalScripts {
public:
    using Script = std::function<void(HWND dialog)>;
    ModalScripts();
    ~ModalScripts();
    ModalScripts(const ModalScripts&) = delete;
    ModalScripts& operator=(const ModalScripts&) = delete;

    ModalScripts& Then(Script script);
    size_t Pending() const;
    // Texts of the dialogs that found no script.
    const std::vector<std::wstring>& Unscripted() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// ---- Screenshots. A window's pixels are its rectangle in its top-level window's surface; the loop
// runs until idle first so that pending painting is done.

gdi::Surface CaptureWindow(HWND hwnd);
bool SaveWindowPng(HWND hwnd, const std::string& path, std::string* error = nullptr);
GoldenResult CompareWindowWithGolden(HWND hwnd, const std::string& goldenPath);

// ---- Counters of what the platform hands out, compared before and after a test's work.

struct Counters {
    size_t globalBlocks = 0;
    size_t gdiObjects = 0;
    size_t deviceContexts = 0;
    size_t windowDCs = 0;
    size_t windows = 0;
    bool operator==(const Counters&) const = default;
};
Counters ReadCounters();
std::string Describe(const Counters& counters);
std::ostream& operator<<(std::ostream& out, const Counters& counters);

} // namespace present
