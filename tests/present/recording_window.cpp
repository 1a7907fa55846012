/*
 * Creates windows whose shared procedure logs input messages into the live recorder, so a test can
 * compare what arrived and at which window. The constructor publishes the recorder through a
 * file-wide pointer and registers both classes, which has to happen before a window is created.
 * Each creation then pumps the message loop until it is idle, so its side effects are logged
 * before the call returns. A second recorder would take over the pointer, so one is meant to live
 * at a time.
 */
#include "tests/present/recording_window.h"

namespace {

RecordingWindows* g_recorder = nullptr;

bool Recorded(UINT msg) {
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) ||
           msg == WM_CLOSE || msg == WM_SYSCOMMAND;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (g_recorder && Recorded(msg))
        g_recorder->messages.push_back({hwnd, msg, wParam, lParam});
    // DefWindowProcW would answer WM_CLOSE by destroying the window, and SC_CLOSE by sending
    // WM_CLOSE.
    if (msg == WM_CLOSE || msg == WM_SYSCOMMAND)
        return 0; // recorded only: the test decides when windows go
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void Register(const wchar_t* name, UINT style) {
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

} // namespace

RecordingWindows::RecordingWindows() {
    g_recorder = this;
    Register(L"RecTop", CS_DBLCLKS);
    Register(L"RecChild", CS_DBLCLKS);
}

RecordingWindows::~RecordingWindows() {
    // Newest first. IsWindow skips handles that the test, or the end of an owner window, has
    // already destroyed.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
        if (IsWindow(*it))
            DestroyWindow(*it);
    }
    // Runs while the recorder is still published, so late messages land in a vector that is still
    // alive.
    user::RunUntilIdle();
    UnregisterClassW(L"RecChild", nullptr);
    UnregisterClassW(L"RecTop", nullptr);
    g_recorder = nullptr;
}

HWND RecordingWindows::TopLevel(const wchar_t* text, int x, int y, int width, int height) {
    HWND hwnd = CreateWindowExW(0, L"RecTop", text, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height,
                                nullptr, nullptr, nullptr, nullptr);
    m_created.push_back(hwnd);
    user::RunUntilIdle();
    return hwnd;
}

HWND RecordingWindows::Child(HWND parent, int id, const wchar_t* text, int x, int y, int width, int height) {
    // Not added to m_created, because destroying the parent destroys its children too.
    HWND hwnd = CreateWindowExW(0, L"RecChild", text, WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
    user::RunUntilIdle();
    return hwnd;
}

std::vector<RecordedMessage> RecordingWindows::Only(UINT msg) const {
    std::vector<RecordedMessage> some;
    for (const RecordedMessage& m : messages) {
        if (m.msg == msg)
            some.push_back(m);
    }
    return some;
}

void PrintTo(const RecordedMessage& m, std::ostream* out) {
    *out << "msg 0x" << std::hex << m.msg << std::dec << " to " << static_cast<const void*>(m.hwnd)
         << " w=" << m.wParam << " l=(" << GET_X_LPARAM(m.lParam) << "," << GET_Y_LPARAM(m.lParam) << ")";
}
