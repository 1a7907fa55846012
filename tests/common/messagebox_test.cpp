// The host's message box: caption from the host text file, owner and modality, and what happens when
// no box can be shown.
#include "hostlib/common/lcc.h"
#include "platform/present/driver.h"
#include "platform/user/user.h"
#include "platform/user/window_text.h"
#include "tests/common/scratch.h"

#include <gtest/gtest.h>

namespace {

// Checks what the host's message box call passes on: text, caption, owner and style. SetUp swaps
// the function that shows boxes for RecordBox, which stores its arguments in a global record and
// answers at once, so most tests open no window. The last test puts the former function back and
// answers a real modal box through a script. TearDown restores that function for the rest of the
// process.
struct ShownBox {
    int count = 0;
    HWND owner = nullptr;
    std::wstring text, caption;
    UINT style = 0;
};
// Global because RecordBox is a plain function pointer and cannot carry a fixture with it.
ShownBox g_shown;

int RecordBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    // The new record is complete before it replaces the old one, so the count carries on. Text and
    // caption become strings here and must not be null, even when the caller passed no text.
    g_shown = {g_shown.count + 1, owner, text, caption, style};
    return 6; // IDYES, so the result is seen to pass through
}

class HostMessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.path().empty());
        m_env.set("DOD_TEXTS_FILE", m_folder / "texts.ini");
        lcctest::ReplaceFile(m_folder / "texts.ini", "[ComClass]\nAFX_IDS_APP_TITLE=Filing Host\n");
        // The record survives from test to test, and some tests expect a count of exactly 0.
        g_shown = {};
        m_previous = lcc::SetMessageBoxFunction(&RecordBox);
    }
    void TearDown() override { lcc::SetMessageBoxFunction(m_previous); }

    lcctest::TempFolder m_folder;
    lcctest::ScopedEnvironment m_env;
    lcc::MessageBoxFunction m_previous = nullptr;
};

constexpr UINT kExclamation = 0x30;
constexpr UINT kTaskModal = 0x2000;

TEST_F(HostMessageBox, CaptionIsTheHostTitleAndAnOwnerlessBoxIsTaskModal) {
    // A made-up value that names no window created here; RecordBox merely stores it.
    HWND owner = reinterpret_cast<HWND>(uintptr_t(0x4242));
    struct Case {
        UINT style;
        HWND owner;
        // Without an owner the task modal bit is added, so 0x30 becomes 0x2030; with one the style
        // passes unchanged.
        UINT shownStyle;
    } cases[] = {
        {0, nullptr, kTaskModal},
        {kExclamation, nullptr, kExclamation | kTaskModal},
        {kExclamation, owner, kExclamation},
    };
    for (const Case& c : cases) {
        int before = g_shown.count;
        EXPECT_EQ(LCC_LCAfxMessageBox(L"The name exists.", c.style, 0, c.owner), 6);
        EXPECT_EQ(g_shown.count, before + 1);
        EXPECT_EQ(g_shown.owner, c.owner);
        EXPECT_EQ(g_shown.text, L"The name exists.");
        EXPECT_EQ(g_shown.caption, L"Filing Host");
        EXPECT_EQ(g_shown.style, c.shownStyle) << "style " << c.style;
    }
}

// The module passes no owner while its own dialog is up: the box belongs to that dialog, the active
// window, so it centres on it and the dialog gets the focus back.
TEST_F(HostMessageBox, AnOwnerlessBoxBelongsToTheActiveWindow) {
    HWND dialog = CreateWindowExW(0, L"Static", L"Stamps", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300,
                                  200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dialog);
    SetActiveWindow(dialog);
    LCC_LCAfxMessageBox(L"The name exists.", 0, 0, nullptr);
    EXPECT_EQ(g_shown.owner, dialog);
    EXPECT_EQ(g_shown.style, kTaskModal);
    DestroyWindow(dialog);
}

TEST_F(HostMessageBox, WithoutATitleInTheFileTheApplicationNameIsTheCaption) {
    lcctest::ReplaceFile(m_folder / "texts.ini", "[ComClass]\n");
    LCC_LCAfxMessageBox(nullptr, 0, 0, nullptr);
    EXPECT_EQ(g_shown.caption, lcc::ApplicationName());
    EXPECT_EQ(g_shown.text, L"") << "a missing text shows an empty box";
}

TEST_F(HostMessageBox, NoBoxFunctionMeansNoBoxAndResultZero) {
    lcc::SetMessageBoxFunction(nullptr);
    // No button has the result 0, so a caller can tell that nothing was asked.
    EXPECT_EQ(LCC_LCAfxMessageBox(L"text", 0, 0, nullptr), 0);
    EXPECT_EQ(g_shown.count, 0);
}

std::wstring WindowText(HWND hwnd) {
    return user::WindowText(hwnd);
}

// The default box is the window layer's own: a real modal window, captioned and answered by a user.
TEST_F(HostMessageBox, ByDefaultThePlatformBoxIsShownAndAnswered) {
    lcc::SetMessageBoxFunction(m_previous);
    present::ModalScripts scripts;
    std::wstring caption;
    HWND textControl = nullptr;
    // Must be queued before the call below, which does not return until the box is answered. The
    // caption and control are looked up here because the box is gone afterwards.
    scripts.Then([&](HWND box) {
        caption = WindowText(box);
        textControl = present::FindByText(box, L"The name exists.");
        present::PressKey(VK_RETURN);
    });
    // The style has no button bits, so the box has a single OK button, which Return presses.
    EXPECT_EQ(LCC_LCAfxMessageBox(L"The name exists.", kExclamation, 0, nullptr), IDOK);
    EXPECT_EQ(caption, L"Filing Host");
    EXPECT_NE(textControl, nullptr) << "the text is not in the box";
    EXPECT_TRUE(scripts.Unscripted().empty());
    EXPECT_EQ(g_shown.count, 0);
}

} // namespace
