// Keeping the page through the host's File menu: Save and Open through the file name dialog, the
// last session's page back after a restart, Export as the page shows, and failures told.
#include "app/base/commands.h"
#include "app/base/file_name_dialog.h"
#include "app/base/host_texts.h"
#include "app/menus/page_keeping.h"
#include "app/page/page_export.h"
#include "platform/present/png_io.h"
#include "tests/app/host_fixture.h"
#include "tests/app/told_boxes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PageKeeping : public apptest::HostWindow {
protected:
    // Runs a File command whose dialog gets `name` typed in and OK pressed.
    void RunWithName(UINT command, const std::string& name) {
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            SetDlgItemTextW(dialog, host::IDC_FILE_NAME, std::wstring(name.begin(), name.end()).c_str());
            present::Click(present::FindById(dialog, IDOK), {5, 5});
        });
        SendMessageW(m_main, WM_COMMAND, command, 0);
        present::RunUntilIdle();
        EXPECT_EQ(scripts.Pending(), 0u) << "no file name dialog";
        EXPECT_TRUE(scripts.Unscripted().empty());
    }
    std::wstring Told(const wchar_t* key, const std::string& path) {
        CString text;
        text.Format(host::HostText(key), std::wstring(path.begin(), path.end()).c_str());
        return std::wstring(text);
    }
    std::string m_file = m_root / "kept.dodpage";
};

TEST_F(PageKeeping, SaveThenOpenBringsThePageBackAndSaveAgainNeedsNoName) {
    CUAO* stamp = PlaceStamp(0, OnSheet(3, 3));
    ASSERT_NE(stamp, nullptr);
    const CRect placedAt = stamp->GetPos();
    RunWithName(host::ID_PAGE_SAVE, m_file);
    ASSERT_TRUE(fs::exists(m_file));
    EXPECT_EQ(m_doc->FileName(), std::wstring(m_file.begin(), m_file.end()));
    wchar_t title[128] = {};
    GetWindowTextW(m_main, title, 128);
    EXPECT_STREQ(title, L"kept.dodpage - DODezOzi Host");
    PlaceStamp(1, OnSheet(6, 6));
    ASSERT_EQ(m_doc->StampCount(), 2u);
    RunWithName(host::ID_PAGE_OPEN, m_file);
    ASSERT_EQ(m_doc->StampCount(), 1u);
    EXPECT_EQ(m_doc->Stamp(0)->GetPos(), placedAt);
    EXPECT_FALSE(m_doc->History().CanUndo()); // a page opened starts its own history
    // Ctrl+S saves to the page's file without asking.
    const auto before = fs::file_size(m_file);
    PlaceStamp(1, OnSheet(6, 6));
    {
        present::ModalScripts none;
        PressWithControl('S');
        EXPECT_TRUE(none.Unscripted().empty()) << "Save asked again";
    }
    EXPECT_GT(fs::file_size(m_file), before);
}

TEST_F(PageKeeping, APageThatCannotBeOpenedIsToldAndThePageStays) {
    PlaceStamp(0, OnSheet(3, 3));
    lcctest::WriteFile(m_file, "not a page");
    apptest::ToldBoxes boxes;
    RunWithName(host::ID_PAGE_OPEN, m_file);
    ASSERT_EQ(boxes.Told().size(), 1u);
    EXPECT_EQ(boxes.Told()[0], Told(L"IDS_PAGE_OPEN_FAILED", m_file));
    EXPECT_EQ(m_doc->StampCount(), 1u);
    EXPECT_TRUE(m_doc->History().CanUndo());

    RunWithName(host::ID_PAGE_SAVE_AS, m_root / "no/such/folder.dodpage");
    ASSERT_EQ(boxes.Told().size(), 2u);
    EXPECT_EQ(boxes.Told()[1], Told(L"IDS_PAGE_SAVE_FAILED", m_root / "no/such/folder.dodpage"));

    // A page placing a stamp far off the sheet is refused, and the user is told why.
    lcctest::WriteFile(
        m_file, FileBytes(std::string(DOD_REPRO_DIR) + "/pages/page_stamp_rect_2147483647_wide.dodpage"));
    RunWithName(host::ID_PAGE_OPEN, m_file);
    ASSERT_EQ(boxes.Told().size(), 3u);
    EXPECT_EQ(boxes.Told()[2], Told(L"IDS_PAGE_STAMP_OFF_SHEET", m_file));
    EXPECT_EQ(m_doc->StampCount(), 1u);
}

TEST_F(PageKeeping, CancellingTheDialogDoesNothing) {
    PlaceStamp(0, OnSheet(3, 3));
    present::ModalScripts scripts;
    scripts.Then([](HWND dialog) { present::Click(present::FindById(dialog, IDCANCEL), {5, 5}); });
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_SAVE, 0);
    present::RunUntilIdle();
    EXPECT_TRUE(m_doc->FileName().empty());
    EXPECT_FALSE(fs::exists(m_root / "page.dodpage"));
}

TEST_F(PageKeeping, TheLastPageComesBackAfterARestart) {
    CUAO* stamp = PlaceStamp(0, OnSheet(3, 3));
    ASSERT_NE(stamp, nullptr);
    const CRect placedAt = stamp->GetPos();
    RunWithName(host::ID_PAGE_SAVE, m_file);
    PlaceStamp(1, OnSheet(6, 6)); // not saved: the session's page still keeps it
    Close();
    ASSERT_TRUE(fs::exists(host::LastPagePath()));
    Open();
    ASSERT_EQ(m_doc->StampCount(), 2u);
    EXPECT_EQ(m_doc->Stamp(0)->GetPos(), placedAt);
    EXPECT_EQ(m_doc->FileName(), std::wstring(m_file.begin(), m_file.end()));
    wchar_t title[128] = {};
    GetWindowTextW(m_main, title, 128);
    EXPECT_STREQ(title, L"kept.dodpage - DODezOzi Host");
    EXPECT_FALSE(fs::exists(host::LastPagePath() + L".restoring")) << "a start that came up leaves no mark";
}

TEST_F(PageKeeping, APageThatCannotBeKeptAsksBeforeClosing) {
    PlaceStamp(0, OnSheet(3, 3));
    // A folder where the kept page belongs: it cannot be written.
    const std::wstring last = host::LastPagePath();
    std::filesystem::create_directory(std::string(last.begin(), last.end()));
    apptest::ToldBoxes boxes; // answers OK, not Yes: the host stays open
    SendMessageW(m_main, WM_CLOSE, 0, 0);
    ASSERT_EQ(boxes.Told().size(), 1u);
    EXPECT_EQ(boxes.Told()[0], Told(L"IDS_LASTPAGE_NOT_KEPT", std::string(last.begin(), last.end())));
    EXPECT_TRUE(IsWindow(m_main));
    EXPECT_EQ(m_doc->StampCount(), 1u);
    std::filesystem::remove(std::string(last.begin(), last.end())); // the folder goes: closing keeps it
}

TEST_F(PageKeeping, ADamagedLastPageIsToldAndKeptAside) {
    Close();
    const std::wstring last = host::LastPagePath();
    const std::string native(last.begin(), last.end());
    lcctest::WriteFile(native, "damaged");
    apptest::ToldBoxes boxes;
    Open();
    ASSERT_EQ(boxes.Told().size(), 1u);
    EXPECT_EQ(boxes.Told()[0], Told(L"IDS_LASTPAGE_UNREADABLE", native + ".damaged"));
    EXPECT_EQ(m_doc->StampCount(), 0u);
    std::ifstream aside(native + ".damaged");
    std::string kept;
    aside >> kept;
    EXPECT_EQ(kept, "damaged");
}

// The host reopens its last page at every start, so a page that stops it stops every start: each
// start that cannot restore the page comes up blank, says why and keeps the page aside.
TEST_F(PageKeeping, ALastPageThatCannotBeRestoredNeverStopsTheStart) {
    const std::wstring last = host::LastPagePath();
    const std::string native(last.begin(), last.end());
    struct Case {
        const char* story;
        std::string page; // bytes of the kept page
        bool diedBefore;  // the previous start left its mark
        const wchar_t* told;
    };
    Close();
    const std::string repro = std::string(DOD_REPRO_DIR) + "/pages/";
    const std::string farStamp = FileBytes(repro + "page_stamp_rect_2147483647_wide.dodpage");
    ASSERT_FALSE(farStamp.empty()) << "the reproducers come from ../shared/repro beside the source tree";
    const Case cases[] = {
        {"a stamp 2147483647 wide: drawing it reserved 24 GB and the host aborted at every start", farStamp,
         false, L"IDS_LASTPAGE_STAMP_OFF_SHEET"},
        {"a stamp from x 2147483647 to -2147483648", FileBytes(repro + "page_stamp_rect_overflow.dodpage"),
         false, L"IDS_LASTPAGE_STAMP_OFF_SHEET"},
        {"a start that died restoring the page, whatever the reason", FileBytes(native), true,
         L"IDS_LASTPAGE_STOPPED_START"},
    };
    for (const Case& c : cases) {
        lcctest::WriteFile(native, c.page);
        if (c.diedBefore)
            lcctest::WriteFile(native + ".restoring", "");
        {
            apptest::ToldBoxes boxes;
            Open();
            ASSERT_EQ(boxes.Told().size(), 1u) << c.story;
            EXPECT_EQ(boxes.Told()[0], Told(c.told, native + ".damaged")) << c.story;
            EXPECT_EQ(m_doc->StampCount(), 0u) << c.story;
            EXPECT_EQ(FileBytes(native + ".damaged"), c.page) << c.story;
            EXPECT_FALSE(fs::exists(native + ".restoring")) << c.story;
            Close();
        }
        apptest::ToldBoxes boxes;
        Open(); // the blank page it kept comes back without a word
        EXPECT_TRUE(boxes.Told().empty()) << c.story;
        Close();
    }
}

TEST_F(PageKeeping, ExportWritesThePageAsShownWithoutTheSelection) {
    CUAO* stamp = PlaceStamp(0, OnSheet(3, 3));
    ASSERT_NE(stamp, nullptr);
    present::Click(m_page, Centre(stamp->GetPos())); // selected: its tracker shows on the screen
    ASSERT_EQ(m_doc->Selected(), 0u);
    const std::string png = m_root / "page.png";
    RunWithName(host::ID_PAGE_EXPORT, png);
    gdi::Surface exported;
    std::string error;
    ASSERT_TRUE(present::ReadPng(png, exported, &error)) << error;
    // The sheet as the view shows it once nothing is selected and no insertion mark is left.
    m_doc->Select(host::CPageDocument::kNone);
    const RECT sheet = host::PageSheetRect(m_page);
    gdi::Surface shown = present::CropSurface(present::CaptureWindow(m_page), sheet);
    ASSERT_EQ(exported.width, shown.width);
    ASSERT_EQ(exported.height, shown.height);
    POINT insertion{};
    ASSERT_TRUE(host::PageInsertionPoint(m_page, &insertion));
    int differing = 0, inked = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const bool nearMark =
                std::abs(x + sheet.left - insertion.x) <= 6 && std::abs(y + sheet.top - insertion.y) <= 6;
            differing += !nearMark && (exported.At(x, y) & 0xFFFFFF) != (shown.At(x, y) & 0xFFFFFF);
            inked += (exported.At(x, y) & 0xFFFFFF) != 0xFFFFFF;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 200);
}

} // namespace
