// A fixture for the framework's window half: every test must give back its windows, DCs and drawing
// objects, and leaves no temporary wrapper behind.
#pragma once

#include "platform/afx/afx.h"
#include "platform/gdi/surface.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

namespace afxtest {

class AfxWndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level window of the framework's default class, owned by the test.
    HWND PlainTopLevel(const wchar_t* text = L"Top", RECT r = {50, 50, 350, 250});

    size_t windowsAtStart_ = 0;
    size_t windowDCsAtStart_ = 0;
    size_t gdiObjectsAtStart_ = 0;
    size_t dcsAtStart_ = 0;
};

// A window class whose procedure records the messages that reach it, so a test sees what a
// subclassed window's original procedure receives.
struct OriginalProc {
    static std::vector<UINT>& Received();
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static const wchar_t* ClassName();
};

} // namespace afxtest
