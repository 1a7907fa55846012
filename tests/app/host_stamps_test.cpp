// The host's Stamps menu and placing, headless: the menu lists the installed set, a chosen stamp
// waits for a click on the sheet and is painted there.
#include "app/base/commands.h"
#include "app/base/menu_bar.h"
#include "app/tour/manage_stamps_tour.h"
#include "app/tour/stamp_tour.h"
#include "platform/user/menus.h"
#include "resources/resource_ids.h"
#include "tests/app/host_fixture.h"

namespace {

using namespace stampstest;

class HostStamps : public apptest::HostWindow {
protected:
    HMENU StampsPopup() const { return host::FindBarPopup(m_main, L"S&tamps"); }
};

TEST_F(HostStamps, FirstStartMakesTheStampFileAndItsMenu) {
    EXPECT_TRUE(std::filesystem::exists(StampFile()));
    HMENU popup = StampsPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_GE(GetMenuItemCount(popup), 8);
    EXPECT_EQ(GetMenuItemID(popup, 0), host::kStampMenuBase);
    wchar_t text[64] = {};
    GetMenuStringW(popup, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Approved");
}

TEST_F(HostStamps, ChosenStampIsPlacedWhereTheUserClicksNext) {
    const POINT at = OnSheet(2, 2);
    SendMessageW(m_main, WM_COMMAND, host::kStampMenuBase + 2, 0);
    EXPECT_TRUE(host::HasPendingStamp(m_page));
    EXPECT_EQ(host::PlacedStampCount(m_page), 0u);
    present::Click(m_page, at);
    present::RunUntilIdle();
    EXPECT_FALSE(host::HasPendingStamp(m_page));
    ASSERT_EQ(host::PlacedStampCount(m_page), 1u);

    // The stamp's ink shows to the right of and below the click, and nowhere above it.
    gdi::Surface pixels = present::CaptureWindow(m_page);
    int inked = 0, above = 0;
    for (int y = at.y - 40; y < at.y + 96; ++y)
        for (int x = at.x; x < at.x + 100; ++x) {
            uint32_t p = pixels.At(x, y) & 0xFFFFFF;
            (y < at.y ? above : inked) += p == 0xFFFFFF ? 0 : 1;
        }
    EXPECT_GT(inked, 200);
    EXPECT_LT(above, 20); // only the insertion marker's arm
}

TEST_F(HostStamps, CommandsOutsideTheMenuAreNotTaken) {
    EXPECT_FALSE(host::OnStampsCommand(m_main, m_page, host::kStampMenuBase - 1));
    EXPECT_FALSE(host::OnStampsCommand(m_main, m_page, host::kStampMenuBase + 500));
    present::Click(m_page, OnSheet(5, 5));
    EXPECT_EQ(host::PlacedStampCount(m_page), 0u);
}

TEST_F(HostStamps, TourPlacesATextAndAnImageStamp) {
    host::TourContext tour;
    tour.mainWindow = m_main;
    tour.folder = m_root.path().string();
    ASSERT_TRUE(host::PlaceStampsOnPage(tour)) << tour.error;
    EXPECT_EQ(host::PlacedStampCount(m_page), 2u);
    // The open menu, then the page with both stamps.
    ASSERT_EQ(tour.screenshots.size(), 2u);
    for (const std::string& shot : tour.screenshots)
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    // Running it again finds its text stamp in the file instead of adding another.
    const std::string file = ReadStampFile();
    ASSERT_TRUE(host::PlaceStampsOnPage(tour)) << tour.error;
    EXPECT_EQ(ReadStampFile(), file);
}

// The stamps dialog runs from the host as the host loads the module: its templates through the chain.
class HostManageStamps : public HostStamps {
protected:
    void SetUp() override {
        // The editors' file dialog keeps its settings and thumbnails in these.
        m_env.set("XDG_CONFIG_HOME", m_root / "config");
        m_env.set("XDG_CACHE_HOME", m_root / "cache");
        m_module = LoadLibraryW(L"DODezOzi.dll");
        ASSERT_NE(m_module, nullptr);
        HostStamps::SetUp();
    }
    void TearDown() override {
        HostStamps::TearDown();
        FreeLibrary(m_module);
    }
    // The command of the Stamps menu item with that text, or 0.
    UINT MenuCommand(const wchar_t* wanted) const {
        HMENU popup = StampsPopup();
        for (int i = 0; i < GetMenuItemCount(popup); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(popup, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            if (std::wstring(text) == wanted)
                return GetMenuItemID(popup, i);
        }
        return 0;
    }
    HMODULE m_module = nullptr;
};

TEST_F(HostManageStamps, AStampAddedInTheDialogIsInTheMenuAtOnce) {
    ASSERT_EQ(MenuCommand(L"&Manage Stamps..."), host::ID_STAMPS_MANAGE);
    present::ModalScripts scripts;
    scripts
        .Then([](HWND stamps) {
            HWND add = GetDlgItem(stamps, IDC_NEWTEXT);
            present::Click(add, present::ClientCenter(add));
            HWND ok = GetDlgItem(stamps, IDOK);
            present::Click(ok, present::ClientCenter(ok));
        })
        .Then([](HWND editor) {
            SetFocus(GetDlgItem(editor, IDC_EDIT_NAME));
            present::Type(L"Zebra");
            SetFocus(GetDlgItem(editor, IDC_EDIT_STAMPTEXT));
            present::Type(L"Z");
            HWND ok = GetDlgItem(editor, IDOK);
            present::Click(ok, present::ClientCenter(ok));
        });
    SendMessageW(m_main, WM_COMMAND, host::ID_STAMPS_MANAGE, 0);
    EXPECT_EQ(scripts.Pending(), 0u);
    const UINT zebra = MenuCommand(L"Zebra");
    ASSERT_GE(zebra, host::kStampMenuBase) << "the rebuilt menu offers the new stamp";
    EXPECT_LT(zebra, host::ID_STAMPS_MANAGE);
    EXPECT_EQ(MenuCommand(L"&Manage Stamps..."), host::ID_STAMPS_MANAGE) << "and the item again";
    SendMessageW(m_main, WM_COMMAND, zebra, 0);
    EXPECT_TRUE(host::HasPendingStamp(m_page));
}

TEST_F(HostManageStamps, TourAddsATextAndAnImageStampThroughTheDialogsAndPlacesThem) {
    host::TourContext tour;
    tour.mainWindow = m_main;
    tour.folder = m_root.path().string();
    ASSERT_TRUE(host::ManageStampsInDialog(tour)) << tour.error;
    EXPECT_EQ(host::PlacedStampCount(m_page), 2u) << "the text stamp and the image stamp";
    ASSERT_EQ(tour.screenshots.size(), 5u);
    for (const std::string& shot : tour.screenshots)
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    // A second run finds the names taken and numbers its stamps instead of meeting the name test.
    ASSERT_TRUE(host::ManageStampsInDialog(tour)) << tour.error;
    EXPECT_EQ(host::PlacedStampCount(m_page), 4u);
}

} // namespace
