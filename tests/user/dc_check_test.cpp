// The checked build stops painting code that hands back a changed device context, naming the entry
// point, the window and what changed; code that restores its DC runs on.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

#ifdef DOD_CHECKED

// The tests that expect a stop are death tests: the faulty painting runs in a child process whose
// error output is matched, while the test process itself goes on and has to clean up.
class DcCheck : public UserTest {
protected:
    void SetUp() override {
        // In this style the child starts the test program afresh and runs the test up to the death
        // statement, instead of continuing from a fork. It is set before the base SetUp, ahead of
        // any window.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        UserTest::SetUp();
    }
    // Answers `msg` by running `paint` and nothing else.
    void Answer(HWND hwnd, UINT msg, std::function<void(HWND, WPARAM, LPARAM)> paint) {
        // Replaces any handler the window had. Returning 1 keeps DefWindowProcW from seeing the
        // message, so a change to the DC can only come from `paint`; other messages return nothing
        // and take the default path.
        Recorder::Get().handlers[hwnd] = [msg, paint](HWND h, UINT m, WPARAM wParam,
                                                      LPARAM lParam) -> std::optional<LRESULT> {
            if (m != msg)
                return std::nullopt;
            paint(h, wParam, lParam);
            return 1;
        };
    }
};

TEST_F(DcCheck, PaintHandlerThatLeavesAPenSelectedStops) {
    HWND w = TopLevel(WS_POPUP | WS_VISIBLE);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    Answer(w, WM_PAINT, [pen](HWND h, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        SelectObject(dc, pen);
        LineTo(dc, 20, 20);
        EndPaint(h, &ps);
    });
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_DEATH(UpdateWindow(w), "WM_PAINT .*class RecordWindow.* left its device context changed: pen");
    // The painting happened in the child only, so here the window is still invalid and its handler
    // still installed. Both are undone before the window is destroyed, so the faulty handler
    // cannot run in this process.
    Recorder::Get().handlers.erase(w);
    ValidateRect(w, nullptr);
    DestroyWindow(w);
    DeleteObject(pen);
}

TEST_F(DcCheck, OwnerDrawThatKeepsItsColoursStops) {
    HWND w = TopLevel(WS_POPUP | WS_VISIBLE);
    // The text colour is changed first, yet the expected message names the raster operation first:
    // the report has its own order, not that of the calls.
    Answer(w, WM_DRAWITEM, [](HWND, WPARAM, LPARAM lParam) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        SetTextColor(dis->hDC, RGB(255, 0, 0));
        SetROP2(dis->hDC, R2_NOT);
    });
    HDC dc = GetDC(w);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.hDC = dc;
    EXPECT_DEATH(SendMessageW(w, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)),
                 "WM_DRAWITEM .* left its device context changed: raster operation .*, text colour");
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

TEST_F(DcCheck, PaintingThatRestoresItsDcRunsOn) {
    HWND w = TopLevel(WS_POPUP | WS_VISIBLE);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    bool painted = false;
    Answer(w, WM_PAINT, [pen, &painted](HWND h, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HGDIOBJ old = SelectObject(dc, pen);
        const int oldRop = SetROP2(dc, R2_XORPEN);
        // Saved after the pen and raster operation were changed, so RestoreDC undoes only the map
        // mode. The other two are put back by hand, which covers both ways of restoring a DC.
        const int saved = SaveDC(dc);
        SetMapMode(dc, MM_ISOTROPIC);
        RestoreDC(dc, saved);
        LineTo(dc, 20, 20);
        SetROP2(dc, oldRop);
        SelectObject(dc, old);
        EndPaint(h, &ps);
        painted = true;
    });
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    // Without this the test would also pass if the handler had never run.
    EXPECT_TRUE(painted);
    // The handler refers to the local `painted`, so it is removed before that variable goes out of
    // scope; TearDown would clear it only later.
    Recorder::Get().handlers.erase(w);
    DestroyWindow(w);
    DeleteObject(pen);
}

#endif

} // namespace
