/*
 * Turns test actions into input events and lets the message loop settle after each one. Client
 * points are converted to screen points, then go to whichever injector is current: the one set by
 * a test, or the direct one that calls the window manager. Clicks, drags and key presses are built
 * from these single events, so handlers have already run by the time the next event is sent.
 */
#include "platform/present/driver.h"

#include "platform/user/testing.h"
#include "platform/user/user_api.h"

namespace present {
namespace {

class DirectInjector : public InputInjector {
public:
    void MouseMove(POINT screen) override { user::InputMouseMove(screen); }
    void MouseButton(user::MouseButton button, bool down, POINT screen) override {
        user::InputMouseButton(button, down, screen);
    }
    void Key(UINT virtualKey, bool down) override { user::InputKey(virtualKey, down); }
    void Text(const wchar_t* text) override { user::InputText(text); }
};

DirectInjector g_direct;
InputInjector* g_injector = nullptr;

InputInjector& Injector() {
    // Looked up for each event, so an injector changed by a handler takes effect from the next
    // event on.
    return g_injector ? *g_injector : g_direct;
}

POINT ToScreen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

void Button(user::MouseButton button, bool down, POINT screen) {
    Injector().MouseButton(button, down, screen);
    RunUntilIdle();
}

} // namespace

InputInjector* SetInputInjector(InputInjector* injector) {
    InputInjector* previous = g_injector;
    g_injector = injector;
    return previous;
}

size_t RunUntilIdle() {
    return user::RunUntilIdle();
}

void MoveMouse(HWND hwnd, POINT client) {
    Injector().MouseMove(ToScreen(hwnd, client));
    RunUntilIdle();
}

// The screen point is computed once: a handler may move or destroy the window on the way down.
void Click(HWND hwnd, POINT client, user::MouseButton button) {
    POINT screen = ToScreen(hwnd, client);
    Injector().MouseMove(screen);
    RunUntilIdle();
    Button(button, true, screen);
    Button(button, false, screen);
}

void DoubleClick(HWND hwnd, POINT client) {
    POINT screen = ToScreen(hwnd, client);
    Injector().MouseMove(screen);
    RunUntilIdle();
    // Sends two ordinary press and release pairs; no separate double-click event is injected.
    for (int i = 0; i < 2; ++i) {
        Button(user::MouseButton::Left, true, screen);
        Button(user::MouseButton::Left, false, screen);
    }
}

void Drag(HWND hwnd, POINT from, POINT to, int steps) {
    POINT start = ToScreen(hwnd, from);
    // Both ends are fixed before the first event, so a window that moves during the drag does not
    // bend the path.
    POINT end = ToScreen(hwnd, to);
    // With no steps the loop would not run, and the release would follow the press without a move
    // between them.
    steps = steps < 1 ? 1 : steps;
    Injector().MouseMove(start);
    RunUntilIdle();
    Button(user::MouseButton::Left, true, start);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the rounding from adding up and makes the last step
        // land exactly on the end: 0 to 10 in 4 steps gives 2, 5, 7, 10.
        POINT p{start.x + (end.x - start.x) * i / steps, start.y + (end.y - start.y) * i / steps};
        Injector().MouseMove(p);
        RunUntilIdle();
    }
    Button(user::MouseButton::Left, false, end);
}

POINT ClientCenter(HWND hwnd) {
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    return {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

POINT ControlCenter(HWND dialog, int id) {
    RECT r{0, 0, 0, 0};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // GetWindowRect answers in screen coordinates, so the centre has to be brought back to the
    // dialog's own.
    ScreenToClient(dialog, &p);
    return p;
}

void KeyDown(UINT virtualKey) {
    Injector().Key(virtualKey, true);
    RunUntilIdle();
}

void KeyUp(UINT virtualKey) {
    Injector().Key(virtualKey, false);
    RunUntilIdle();
}

void PressKey(UINT virtualKey) {
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void Type(const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) {
        wchar_t one[2] = {*c, 0};
        Injector().Text(one);
        RunUntilIdle();
    }
}

} // namespace present
