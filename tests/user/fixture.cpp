/*
 * Routes the messages of the test windows through one shared Recorder, which logs each and lets an
 * installed handler answer before the default procedure does. The query functions filter that log,
 * so a test acts on a window first and then asks what arrived. SetUp registers the window classes,
 * notes the live window and DC counts and empties the log; TearDown destroys the remaining
 * top-level windows and compares the counts. Canvas and SurfacePixel give drawing tests access to
 * pixels.
 */
#include "tests/user/fixture.h"

#include <algorithm>

namespace usertest {

Recorder& Recorder::Get() {
    static Recorder r;
    return r;
}

LRESULT CALLBACK Recorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder& r = Get();
    // A window receives messages before CreateWindowExW has returned its handle, so a test cannot
    // install a handler by handle in time. The first message to arrive claims the pending one,
    // which is then emptied so that no second window gets it.
    if (r.pending) {
        r.handlers[hwnd] = std::move(r.pending);
        r.pending = nullptr;
    }
    // Logged before the handler runs, so answered messages are recorded too, and ahead of any that
    // the handler itself causes.
    r.log.push_back(Logged{hwnd, msg, wParam, lParam});
    auto it = r.handlers.find(hwnd);
    if (it != r.handlers.end() && it->second) {
        Handler h = it->second; // the handler may remove itself
        if (std::optional<LRESULT> result = h(hwnd, msg, wParam, lParam))
            return *result;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& ignore) {
    std::vector<UINT> out;
    for (const Logged& l : Recorder::Get().log)
        if ((!hwnd || l.hwnd == hwnd) && std::find(ignore.begin(), ignore.end(), l.msg) == ignore.end())
            out.push_back(l.msg);
    return out;
}

std::vector<Logged> EntriesOf(HWND hwnd, UINT msg) {
    std::vector<Logged> out;
    for (const Logged& l : Recorder::Get().log)
        if ((!hwnd || l.hwnd == hwnd) && l.msg == msg)
            out.push_back(l);
    return out;
}

std::string Names(const std::vector<UINT>& msgs) {
    std::string s;
    for (UINT m : msgs) {
        char buf[16];
        // Writes hexadecimal with a prefix and a trailing space: WM_PAINT, 15, becomes "0xf ". The
        // longest result, "0xffffffff ", takes 12 bytes with its terminator and fits.
        snprintf(buf, sizeof buf, "%#x ", m);
        s += buf;
    }
    return s;
}

static void RegisterOnce(const wchar_t* name, UINT style) {
    WNDCLASSW probe;
    // Registration outlasts a single test while SetUp runs for each, and registering a name twice
    // fails, so a known class is left as it is.
    if (GetClassInfoW(nullptr, name, &probe))
        return;
    WNDCLASSW wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = Recorder::Proc;
    wc.cbWndExtra = 32;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClassW(&wc), 0);
}

void UserTest::SetUp() {
    RegisterOnce(kRecordClass, 0);
    RegisterOnce(kDblClkClass, CS_DBLCLKS);
    windowsAtStart_ = user::LiveWindowCount();
    dcsAtStart_ = user::LiveWindowDCCount();
    Recorder::Get().log.clear();
}

void UserTest::TearDown() {
    // Destroying a window takes its children and owned windows with it, so the topmost is fetched
    // anew each time. Handlers are cleared afterwards and still see the destruction messages.
    while (HWND h = GetTopWindow(nullptr))
        DestroyWindow(h);
    Recorder::Get().handlers.clear();
    Recorder::Get().pending = nullptr;
    EXPECT_EQ(user::LiveWindowCount(), windowsAtStart_);
    EXPECT_EQ(user::LiveWindowDCCount(), dcsAtStart_);
}

HWND UserTest::TopLevel(DWORD style, RECT r, const wchar_t* text, DWORD exStyle) {
    // The rectangle holds edges while the call wants a size: the default {100, 100, 300, 250}
    // makes a window of 200 by 150.
    return CreateWindowExW(exStyle, kRecordClass, text, style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND UserTest::Child(HWND parent, RECT r, int id, DWORD style, const wchar_t* cls) {
    // For a child window the menu parameter carries the control ID.
    return CreateWindowExW(0, cls, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
}

POINT UserTest::Screen(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

Canvas::Canvas(int w, int h, COLORREF fill) : surface(w, h, gdi::PixelFromColorref(fill)) {
    dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, nullptr);
}

// The DC draws on `surface`, so it is deleted here, before the members are destroyed.
Canvas::~Canvas() {
    DeleteDC(dc);
}

COLORREF SurfacePixel(HWND topLevel, int x, int y) {
    gdi::Surface* s = user::TopLevelSurface(topLevel);
    return s ? gdi::ColorrefFromPixel(s->At(x, y)) : CLR_INVALID;
}

} // namespace usertest
