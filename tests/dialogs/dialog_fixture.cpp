/*
 * Runs dialogs from templates built in memory and watches that tests give their windows back.
 * RunModal and CreateModeless pass a pointer to the test's handler as the creation parameter;
 * TestProc stores it with the dialog and asks the handler before applying its own defaults. SetUp
 * counts the live windows, and TearDown compares that count before it destroys what is left.
 * Handlers of modeless dialogs must outlive their windows, so they are kept in a shared list until
 * then.
 */
#include "tests/dialogs/dialog_fixture.h"

#include "platform/user/controls.h"

#include <cstdio>
#include <cstdlib>
#include <list>
#include <unistd.h>

namespace dlgtest {
namespace {

// A list, because its elements keep their addresses when more are added, and dialogs hold pointers
// to them.
std::list<Handler>& modelessHandlers() {
    static std::list<Handler> handlers;
    return handlers;
}

INT_PTR CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG)
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    // Messages that arrive before WM_INITDIALOG find no pointer stored yet, hence the null check.
    // An empty handler is skipped too.
    auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (handler && *handler)
        if (INT_PTR r = (*handler)(hwnd, msg, wParam, lParam))
            return r;
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

user::DialogTemplate MakeTemplate(std::span<const user::DialogItem> items, short cx, short cy, DWORD style,
                                  const wchar_t* caption) {
    user::DialogTemplate t;
    t.caption = caption;
    t.style = style;
    t.x = 10, t.y = 10, t.cx = cx, t.cy = cy;
    t.fontFace = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = items;
    return t;
}

INT_PTR RunModal(const user::DialogTemplate& t, HWND owner, Handler handler) {
    // The address of the parameter is good enough: the call returns after the dialog has ended.
    return DialogBoxIndirectParamW(nullptr, &t, owner, TestProc, reinterpret_cast<LPARAM>(&handler));
}

HWND CreateModeless(const user::DialogTemplate& t, HWND owner, Handler handler) {
    // Stored before creation, since WM_INITDIALOG already calls the handler while the dialog is
    // being created.
    modelessHandlers().push_back(std::move(handler));
    return CreateDialogIndirectParamW(nullptr, &t, owner, TestProc,
                                      reinterpret_cast<LPARAM>(&modelessHandlers().back()));
}

ScreenshotFile::ScreenshotFile(const std::string& name) {
    const char* dir = std::getenv("DOD_SCREENSHOT_DIR");
    keep_ = dir != nullptr;
    path_ = keep_ ? std::string(dir) + "/" + name
                  : ::testing::TempDir() + "dlgtest_" + std::to_string(::getpid()) + "_" + name;
}

ScreenshotFile::~ScreenshotFile() {
    if (!keep_)
        std::remove(path_.c_str());
}

POINT CloseBoxPoint(HWND hwnd) {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    // Scans rows downwards and columns from the right edge, so the first hit is at the box's top
    // right. Stepping 2 pixels left and down moves the point inside.
    for (int y = wr.top; y < wr.top + 40; ++y)
        for (int x = wr.right - 1; x > wr.right - 60; --x)
            if (SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                POINT p{x - 2, y + 2};
                ScreenToClient(hwnd, &p);
                return p;
            }
    ADD_FAILURE() << "no close box found";
    return POINT{0, 0};
}

void DialogTest::SetUp() {
    RegisterTestControls();
    WNDCLASSW probe;
    // The class outlives a single test, so it is registered just the first time.
    if (!GetClassInfoW(nullptr, L"DlgTestOwner", &probe)) {
        WNDCLASSW wc{};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"DlgTestOwner";
        ASSERT_NE(RegisterClassW(&wc), 0);
    }
    windowsAtStart_ = user::LiveWindowCount();
}

void DialogTest::TearDown() {
    present::RunUntilIdle();
    // An owner made by Owner() came after the count was taken and still exists here, so it is
    // allowed for.
    EXPECT_EQ(user::LiveWindowCount(), windowsAtStart_ + (Owner_ ? 1 : 0)) << user::DescribeOpenWindows();
    if (Owner_)
        DestroyWindow(Owner_);
    // Removes leftover windows so that they cannot disturb the next test.
    while (HWND h = GetTopWindow(nullptr))
        DestroyWindow(h);
    // Last, because destroying a dialog still sends messages through TestProc to its handler.
    modelessHandlers().clear();
}

HWND DialogTest::Owner() {
    if (!Owner_)
        Owner_ = CreateWindowExW(0, L"DlgTestOwner", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500,
                                 400, nullptr, nullptr, nullptr, nullptr);
    return Owner_;
}

} // namespace dlgtest
