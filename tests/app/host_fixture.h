// The host's main window with its page, headless, over a private per-user data folder and settings
// folder; the stamp file is made from the installed set on the first start, as for a new user.
#pragma once

#include "app/menus/stamps_menu.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "app/page/stamp_layer.h"
#include "app/shell/main_window.h"
#include "hostlib/common/lcc.h"
#include "platform/present/driver.h"
#include "platform/present/headless.h"
#include "platform/windows.h"
#include "tests/stamps/stamps_fixture.h"

namespace apptest {

class HostWindow : public stampstest::StampFolder {
protected:
    void SetUp() override {
        StampFolder::SetUp();
        m_env.set("XDG_CONFIG_HOME", m_root / "config");
        if (!m_prepared)
            Open();
    }
    void TearDown() override { Close(); }

    void Open() {
        ASSERT_TRUE(host::RegisterMainWindow(nullptr));
        m_main = host::CreateMainWindow(nullptr);
        ASSERT_NE(m_main, nullptr);
        ShowWindow(m_main, SW_SHOW);
        present::RunUntilIdle();
        m_page = host::PageViewOf(m_main);
        m_doc = host::PageDocumentOf(m_page);
        ASSERT_NE(m_doc, nullptr);
    }
    // Closes the main window as the user does, so that it keeps the page, answering No when it asks
    // whether to save changes; a window that refused to close is destroyed.
    void Close() {
        if (m_main) {
            const lcc::MessageBoxFunction previous =
                lcc::SetMessageBoxFunction([](HWND, LPCWSTR, LPCWSTR, UINT) { return IDNO; });
            SendMessageW(m_main, WM_CLOSE, 0, 0);
            lcc::SetMessageBoxFunction(previous);
        }
        if (m_main && IsWindow(m_main))
            DestroyWindow(m_main);
        m_main = m_page = nullptr;
        m_doc = nullptr;
        // The main window ends the message loop when it goes; the next window's loop must not see that.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        present::RunUntilIdle();
        UnregisterClassW(host::kMainWindowClass, nullptr);
        UnregisterClassW(host::kPageViewClass, nullptr);
    }

    // A point at the given tenths of the sheet.
    POINT OnSheet(int tenthX, int tenthY) const {
        RECT sheet = host::PageSheetRect(m_page);
        return {sheet.left + (sheet.right - sheet.left) * tenthX / 10,
                sheet.top + (sheet.bottom - sheet.top) * tenthY / 10};
    }
    // Chooses the stamp at that position of the Stamps menu and clicks it onto the page.
    CUAO* PlaceStamp(int position, POINT at) {
        SendMessageW(m_main, WM_COMMAND, host::kStampMenuBase + position, 0);
        present::Click(m_page, at);
        present::RunUntilIdle();
        return m_doc->StampCount() ? m_doc->Stamp(m_doc->StampCount() - 1) : nullptr;
    }
    static POINT Centre(const CRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // A place on the sheet (sheet units) as the view shows it now, in its client coordinates.
    CRect Shown(const CRect& onSheet) const {
        return CRect(host::SheetMapping(host::PageSheetRect(m_page)).ToShown(onSheet));
    }
    static void PressWithControl(UINT key) {
        present::KeyDown(VK_CONTROL);
        present::PressKey(key);
        present::KeyUp(VK_CONTROL);
        present::RunUntilIdle();
    }

    present::ScopedHeadless m_headless;
    bool m_prepared = false; // set by a test that arranges files before the window opens
    HWND m_main = nullptr;
    HWND m_page = nullptr;
    host::CPageDocument* m_doc = nullptr;
};

} // namespace apptest
