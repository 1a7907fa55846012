// Help: each context a dialog or the host asks for shows its own text from the text file in one help
// window, instead of a message box naming the number.
#include "app/base/commands.h"
#include "app/base/help_window.h"
#include "app/base/host_app.h"
#include "tests/app/host_fixture.h"
#include "tests/app/told_boxes.h"

namespace {

TEST(HelpTexts, EveryContextAskedForHasItsOwnText) {
    const CString missing = host::HelpTextFor(0x2FFFF);
    EXPECT_NE(missing.Find(L"0x2FFFF"), -1) << std::wstring(missing);
    const DWORD contexts[] = {host::kHostHelpContext, 0x203E9, 0x203EA, 0x203EC, 0x203F1, 0x203F2, 0x2044C};
    for (DWORD context : contexts) {
        const CString text = host::HelpTextFor(context);
        EXPECT_GT(text.GetLength(), 40) << std::hex << context;
        EXPECT_EQ(text.Find(L"0x"), -1) << std::hex << context << ": " << std::wstring(text);
        EXPECT_EQ(text.Find(L"\\n"), -1) << "line breaks are made";
    }
    EXPECT_NE(host::HelpTextFor(0x203EA), host::HelpTextFor(0x203EC));
    EXPECT_NE(host::HelpTextFor(host::kHostHelpContext).Find(L"\r\n"), -1);
}

class HostHelp : public apptest::HostWindow {
protected:
    void TearDown() override {
        if (HWND help = host::HelpWindow())
            DestroyWindow(help);
        HostWindow::TearDown();
    }
    static int HelpWindows() {
        int count = 0;
        present::FindWindowWhere(nullptr, [&](HWND w) {
            wchar_t name[32] = {};
            GetClassNameW(w, name, 32);
            count += std::wstring(name) == host::kHelpWindowClass && IsWindowVisible(w);
            return false;
        });
        return count;
    }
};

TEST_F(HostHelp, F1AndTheHelpMenuOpenOneWindowWithTheHostsText) {
    apptest::ToldBoxes boxes;
    present::PressKey(VK_F1);
    ASSERT_NE(host::HelpWindow(), nullptr);
    EXPECT_EQ(host::HelpWindowContext(), host::kHostHelpContext);
    EXPECT_EQ(HelpWindows(), 1);
    // Its text is painted: the window is not blank.
    gdi::Surface pixels = present::CaptureWindow(host::HelpWindow());
    int dark = 0;
    for (uint32_t p : pixels.pixels)
        dark += (p & 0xFF) < 0x80;
    EXPECT_GT(dark, 300);
    SendMessageW(m_main, WM_COMMAND, host::ID_HOST_HELP, 0);
    EXPECT_EQ(HelpWindows(), 1);
    EXPECT_TRUE(boxes.Told().empty()) << "help is not a message box";
}

TEST_F(HostHelp, TheApplicationAnswersADialogsRequestWithItsText) {
    apptest::ToldBoxes boxes;
    host::CHostApp app;
    app.WinHelp(0x203EA, HELP_CONTEXT);
    EXPECT_EQ(host::HelpWindowContext(), 0x203EAu);
    EXPECT_EQ(app.LastHelpContext(), 0x203EAu);
    constexpr UINT kHelpIndex = 0x0003; // the platform's command for the help index
    app.WinHelp(0, kHelpIndex);
    EXPECT_EQ(host::HelpWindowContext(), host::kHostHelpContext);
    EXPECT_EQ(HelpWindows(), 1);
    EXPECT_TRUE(boxes.Told().empty());
    present::PressKey(VK_ESCAPE); // the help window has the focus and closes on Escape
    EXPECT_EQ(host::HelpWindow(), nullptr);
}

} // namespace
