// A recording window class and a fixture that checks every test gives back its windows and device
// contexts. Each window of the class logs the messages it receives; a test may install a handler
// that answers a message instead of the default procedure.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/presenter.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace usertest {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Returns a result to answer the message, or nothing to pass it to DefWindowProcW.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class Recorder {
public:
    static Recorder& Get();
    std::vector<Logged> log;
    std::map<HWND, Handler> handlers;
    Handler pending; // given to the next window created, before WM_GETMINMAXINFO
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

// Messages of `hwnd` (all windows when NULL) in order, leaving out the given noise.
std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& ignore = {});
std::vector<Logged> EntriesOf(HWND hwnd, UINT msg);
std::string Names(const std::vector<UINT>& msgs);

inline constexpr const wchar_t* kRecordClass = L"RecordWindow";
inline constexpr const wchar_t* kDblClkClass = L"RecordDblClk";

class UserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND TopLevel(DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, RECT r = {100, 100, 300, 250},
                  const wchar_t* text = L"Top", DWORD exStyle = 0);
    HWND Child(HWND parent, RECT r, int id = 1, DWORD style = WS_CHILD | WS_VISIBLE,
               const wchar_t* cls = kRecordClass);
    // Client origin of a window on the screen.
    POINT Screen(HWND hwnd, int x, int y);
    void ClearLog() { Recorder::Get().log.clear(); }

    size_t windowsAtStart_ = 0;
    size_t dcsAtStart_ = 0;
};

// A 32-bit surface with a DC on it, for drawing tests.
struct Canvas {
    gdi::Surface surface;
    HDC dc;
    Canvas(int w, int h, COLORREF fill);
    ~Canvas();
    COLORREF At(int x, int y) const { return gdi::ColorrefFromPixel(surface.At(x, y)); }
};

COLORREF SurfacePixel(HWND topLevel, int x, int y);

} // namespace usertest
