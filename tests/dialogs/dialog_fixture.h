// Running templates built in a test: a dialog procedure that ends the dialog with the identifier of
// any clicked button (after a test's own handler had its say), and a fixture that checks every test
// gives back its windows and leaves no modal hook behind.
#pragma once

#include "platform/present/driver.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"
#include "tests/dialogs/test_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dlgtest {

// Returns non-zero to answer the message; 0 lets the test procedure's defaults run.
using Handler = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>;

user::DialogTemplate MakeTemplate(std::span<const user::DialogItem> items, short cx = 200, short cy = 100,
                                  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                                DS_SETFONT,
                                  const wchar_t* caption = L"Test dialog");

INT_PTR RunModal(const user::DialogTemplate& t, HWND owner, Handler handler = {});
HWND CreateModeless(const user::DialogTemplate& t, HWND owner, Handler handler = {});

// Where a test saves a screenshot: in DOD_SCREENSHOT_DIR under `name` when that is set, for a person
// to look at; otherwise under a name of this process's own in the temporary folder, removed again when
// the object goes, so parallel runs never write the same file.
class ScreenshotFile {
public:
    explicit ScreenshotFile(const std::string& name);
    ~ScreenshotFile();
    ScreenshotFile(const ScreenshotFile&) = delete;
    ScreenshotFile& operator=(const ScreenshotFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool keep_ = false;
};

// The point of the close box in the window's client coordinates (found by hit-testing the caption).
POINT CloseBoxPoint(HWND hwnd);

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    HWND Owner();

private:
    size_t windowsAtStart_ = 0;
    HWND Owner_ = nullptr;
};

} // namespace dlgtest
