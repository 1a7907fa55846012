/*
 * Takes four live counts before a test body and compares them with the counts afterwards, so
 * objects that existed earlier do no harm. Derived fixtures must call SetUp before making windows
 * and TearDown after destroying them. The recording window class writes message ids into one
 * static vector shared by its windows, which tests clear just before the messages they measure.
 */
#include "tests/afxwnd/fixture.h"

namespace afxtest {

void AfxWndTest::SetUp() {
    windowsAtStart_ = user::LiveWindowCount();
    windowDCsAtStart_ = user::LiveWindowDCCount();
    gdiObjectsAtStart_ = gdi::LiveObjectCount();
    dcsAtStart_ = gdi::LiveDCCount();
    OriginalProc::Received().clear();
}

// Pending messages are run and temporary wrappers freed before counting, so leftovers of either
// kind are not reported as leaks.
void AfxWndTest::TearDown() {
    user::RunUntilIdle();
    AfxDeleteTempMaps();
    EXPECT_EQ(user::LiveWindowCount(), windowsAtStart_) << user::DescribeOpenWindows();
    EXPECT_EQ(user::LiveWindowDCCount(), windowDCsAtStart_);
    EXPECT_EQ(gdi::LiveObjectCount(), gdiObjectsAtStart_);
    EXPECT_EQ(gdi::LiveDCCount(), dcsAtStart_);
}

HWND AfxWndTest::PlainTopLevel(const wchar_t* text, RECT r) {
    return ::CreateWindowExW(0, OriginalProc::ClassName(), text, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr,
                             nullptr);
}

std::vector<UINT>& OriginalProc::Received() {
    static std::vector<UINT> received;
    return received;
}

LRESULT CALLBACK OriginalProc::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Recorded before the answer is chosen, so messages passed to DefWindowProcW are listed too.
    Received().push_back(msg);
    if (msg == WM_USER + 77)
        return 4242;
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

const wchar_t* OriginalProc::ClassName() {
    // The static initialiser registers the class once, on the first call; later calls return the
    // same name.
    static const wchar_t* name = [] {
        WNDCLASSW wc{};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = &OriginalProc::Proc;
        wc.lpszClassName = L"AfxTestOriginal";
        wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
        ::RegisterClassW(&wc);
        return wc.lpszClassName;
    }();
    return name;
}

} // namespace afxtest
