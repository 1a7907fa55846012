// Keeping the page through the host's File menu: Save, Open and Export through the platform's file
// dialogs, the question before a changed page is replaced, the caption's mark, the last session's page
// after a restart, Export at the sheet's own size, and failures told.
#include "app/base/commands.h"
#include "app/base/host_texts.h"
#include "app/menus/page_keeping.h"
#include "app/page/page_export.h"
#include "app/page/page_file.h"
#include "platform/present/png_io.h"
#include "tests/app/host_fixture.h"
#include "tests/app/told_boxes.h"
#include "tests/comdlg/filedlg_driver.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

class PageKeeping : public apptest::HostWindow {
protected:
    // Runs a File command whose file dialog gets `name` typed in and Enter pressed; `more` answers
    // what comes on the way (the question before a file is replaced); with `thenEscape` the dialog,
    // still open after them, is left with Escape.
    void RunWithName(UINT command, const std::string& name,
                     std::vector<present::ModalScripts::Script> more = {}, bool thenEscape = false) {
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            filedlgtest::TypeNameAndEnter(dialog, Wide(name));
            if (thenEscape) {
                EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog closed";
                present::PressKey(VK_ESCAPE);
            }
        });
        for (auto& script : more)
            scripts.Then(std::move(script));
        SendMessageW(m_main, WM_COMMAND, command, 0);
        present::RunUntilIdle();
        EXPECT_EQ(scripts.Pending(), 0u) << "a dialog did not come";
        EXPECT_TRUE(scripts.Unscripted().empty());
    }
    std::wstring Told(const wchar_t* key, const std::string& argument) {
        CString text;
        text.Format(host::HostText(key), Wide(argument).c_str());
        return std::wstring(text);
    }
    std::wstring Title() {
        wchar_t title[128] = {};
        GetWindowTextW(m_main, title, 128);
        return title;
    }
    std::string m_file = m_root / "kept.dodpage";
};

TEST_F(PageKeeping, SaveThenOpenBringsThePageBackAndSaveAgainNeedsNoName) {
    CUAO* stamp = PlaceStamp(0, OnSheet(3, 3));
    ASSERT_NE(stamp, nullptr);
    const CRect placedAt = stamp->GetPos();
    EXPECT_EQ(Title(), L"*Untitled - DODezOzi Host") << "a changed page never saved";
    RunWithName(host::ID_PAGE_SAVE, m_file);
    ASSERT_TRUE(fs::exists(m_file));
    EXPECT_EQ(m_doc->FileName(), Wide(m_file));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Title(), L"kept.dodpage - DODezOzi Host");
    PlaceStamp(1, OnSheet(6, 6));
    EXPECT_EQ(Title(), L"*kept.dodpage - DODezOzi Host");
    ASSERT_EQ(m_doc->StampCount(), 2u);
    {
        apptest::ToldBoxes boxes(IDNO); // the second stamp is not saved
        RunWithName(host::ID_PAGE_OPEN, m_file);
        EXPECT_EQ(boxes.Told(), std::vector<std::wstring>{Told(L"IDS_PAGE_SAVE_CHANGES", "kept.dodpage")});
    }
    ASSERT_EQ(m_doc->StampCount(), 1u);
    EXPECT_EQ(m_doc->Stamp(0)->GetPos(), placedAt);
    EXPECT_FALSE(m_doc->History().CanUndo()); // a page opened starts its own history
    EXPECT_FALSE(m_doc->IsModified());
    // Ctrl+S saves to the page's file without asking.
    const auto before = fs::file_size(m_file);
    PlaceStamp(1, OnSheet(6, 6));
    {
        present::ModalScripts none;
        PressWithControl('S');
        EXPECT_TRUE(none.Unscripted().empty()) << "Save asked again";
    }
    EXPECT_GT(fs::file_size(m_file), before);
    EXPECT_EQ(Title(), L"kept.dodpage - DODezOzi Host");
}

// Typing the name of an existing photo used to turn it into a page file without a word.
TEST_F(PageKeeping, SavingOrExportingOverAnExistingFileAsksFirst) {
    PlaceStamp(0, OnSheet(3, 3));
    const std::string photo = m_root / "photo.png", page = m_root / "photo.dodpage";
    lcctest::WriteFile(photo, "precious");
    lcctest::WriteFile(page, "precious");
    std::wstring asked;
    auto answer = [&](int button) {
        return [&asked, button](HWND box) {
            wchar_t text[512] = {};
            present::FindWindowWhere(box, [&](HWND w) {
                GetWindowTextW(w, text, 512);
                return std::wstring(text).find(L"exists") != std::wstring::npos;
            });
            asked = text;
            present::Click(present::FindById(box, button), {5, 5});
        };
    };
    // No keeps the dialog open, and Escape then leaves the file alone.
    RunWithName(host::ID_PAGE_EXPORT, "photo", {answer(IDNO)}, true);
    EXPECT_EQ(Bytes(photo), "precious");
    EXPECT_NE(asked.find(L"photo.png"), std::wstring::npos) << asked;
    RunWithName(host::ID_PAGE_SAVE_AS, "photo", {answer(IDNO)}, true);
    EXPECT_EQ(Bytes(page), "precious");
    EXPECT_TRUE(m_doc->FileName().empty());
    // Yes replaces it.
    RunWithName(host::ID_PAGE_EXPORT, "photo.png", {answer(IDYES)});
    EXPECT_EQ(Bytes(photo).substr(1, 3), "PNG");
    RunWithName(host::ID_PAGE_SAVE_AS, "photo", {answer(IDYES)});
    EXPECT_EQ(m_doc->FileName(), Wide(page)) << "the type's extension is added";
    EXPECT_NE(Bytes(page), "precious");
}

TEST_F(PageKeeping, TheDialogsStartInTheFolderLastUsedAndOfferTheType) {
    fs::create_directories(m_root / "pages");
    lcctest::WriteFile(m_root / "pages/other.dodpage", "x");
    lcctest::WriteFile(m_root / "pages/picture.png", "x");
    PlaceStamp(0, OnSheet(3, 3));
    RunWithName(host::ID_PAGE_SAVE_AS, m_root / "pages/first");
    EXPECT_EQ(m_doc->FileName(), Wide(m_root / "pages/first.dodpage"));
    struct Case {
        UINT command;
        std::wstring caption, offered;
        std::vector<std::wstring> listed;
    } cases[] = {
        {host::ID_PAGE_OPEN, L"Open Page", L"", {L"first.dodpage", L"other.dodpage"}},
        {host::ID_PAGE_EXPORT, L"Export Page as PNG", L"first.png", {L"picture.png"}},
        {host::ID_PAGE_SAVE_AS, L"Save Page As", L"first.dodpage", {L"first.dodpage", L"other.dodpage"}},
    };
    for (const Case& c : cases) {
        std::wstring caption, offered;
        std::vector<std::wstring> listed;
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            wchar_t text[64] = {};
            GetWindowTextW(dialog, text, 64);
            caption = text;
            offered = filedlgtest::ControlText(dialog, edt1);
            listed = filedlgtest::ListedNames(dialog);
            present::PressKey(VK_ESCAPE);
        });
        SendMessageW(m_main, WM_COMMAND, c.command, 0);
        present::RunUntilIdle();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(offered, c.offered) << c.caption;
        EXPECT_EQ(listed, c.listed) << c.caption;
    }
    // A new page, never saved, starts in the folder last used too, offering "page".
    {
        apptest::ToldBoxes boxes(IDNO);
        SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_NEW, 0);
    }
    PlaceStamp(0, OnSheet(3, 3));
    std::vector<std::wstring> listed;
    std::wstring offered;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        offered = filedlgtest::ControlText(dialog, edt1);
        listed = filedlgtest::ListedNames(dialog);
        present::PressKey(VK_ESCAPE);
    });
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_SAVE, 0);
    present::RunUntilIdle();
    EXPECT_EQ(offered, L"page.dodpage");
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"first.dodpage", L"other.dodpage"}));
}

TEST_F(PageKeeping, APageThatCannotBeOpenedOrSavedIsToldAndThePageStays) {
    PlaceStamp(0, OnSheet(3, 3));
    lcctest::WriteFile(m_file, "not a page");
    apptest::ToldBoxes boxes(IDNO);
    RunWithName(host::ID_PAGE_OPEN, m_file);
    ASSERT_EQ(boxes.Told().size(), 2u); // the question, then the failure
    EXPECT_EQ(boxes.Told()[1], Told(L"IDS_PAGE_OPEN_FAILED", m_file));
    EXPECT_EQ(m_doc->StampCount(), 1u);
    EXPECT_TRUE(m_doc->History().CanUndo());

    // A page placing a stamp far off the sheet is refused, and the user is told why.
    lcctest::WriteFile(m_file,
                       Bytes(std::string(DOD_REPRO_DIR) + "/pages/page_stamp_rect_2147483647_wide.dodpage"));
    RunWithName(host::ID_PAGE_OPEN, m_file);
    ASSERT_EQ(boxes.Told().size(), 4u); // the question again, then why
    EXPECT_EQ(boxes.Told()[3], Told(L"IDS_PAGE_STAMP_OFF_SHEET", m_file));
    EXPECT_EQ(m_doc->StampCount(), 1u);
    if (geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop the superuser";
    fs::create_directory(m_root / "locked");
    chmod((m_root / "locked").c_str(), 0500);
    RunWithName(host::ID_PAGE_SAVE_AS, m_root / "locked/page.dodpage");
    chmod((m_root / "locked").c_str(), 0700);
    ASSERT_EQ(boxes.Told().size(), 5u);
    EXPECT_EQ(boxes.Told()[4], Told(L"IDS_PAGE_SAVE_FAILED", m_root / "locked/page.dodpage"));
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(PageKeeping, CancellingTheDialogDoesNothing) {
    PlaceStamp(0, OnSheet(3, 3));
    present::ModalScripts scripts;
    scripts.Then([](HWND) { present::PressKey(VK_ESCAPE); });
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_SAVE, 0);
    present::RunUntilIdle();
    EXPECT_EQ(scripts.Pending(), 0u);
    EXPECT_TRUE(m_doc->FileName().empty());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(fs::exists(m_root / "page.dodpage"));
}

// Open, New and Exit used to drop a changed page without a word. The page is saved at the start, then
// changed by a second stamp; the answer decides what stays.
TEST_F(PageKeeping, AChangedPageAsksBeforeNewOpenOrExitReplaceIt) {
    struct Case {
        const char* what;
        UINT command;
        int answer;
        size_t stampsAfter;     // on the page once the command is done
        size_t stampsInFile;    // in the page's file
        size_t stampsNextStart; // after a restart; 0 for a command that leaves the host open
    } cases[] = {
        {"New, Cancel", host::ID_PAGE_NEW, IDCANCEL, 2, 1, 0},
        {"New, No", host::ID_PAGE_NEW, IDNO, 0, 1, 0},
        {"New, Yes", host::ID_PAGE_NEW, IDYES, 0, 2, 0},
        {"Open, Cancel", host::ID_PAGE_OPEN, IDCANCEL, 2, 1, 0},
        {"Exit, Cancel", host::ID_HOST_EXIT, IDCANCEL, 2, 1, 0},
        {"Exit, No", host::ID_HOST_EXIT, IDNO, 0, 1, 1},
        {"Exit, Yes", host::ID_HOST_EXIT, IDYES, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(m_file);
        PlaceStamp(0, OnSheet(3, 3));
        RunWithName(host::ID_PAGE_SAVE_AS, m_file);
        PlaceStamp(1, OnSheet(6, 6));
        ASSERT_TRUE(m_doc->IsModified());
        apptest::ToldBoxes boxes(c.answer);
        present::ModalScripts none; // a dialog after Cancel would be a fault
        SendMessageW(m_main, WM_COMMAND, c.command, 0);
        present::RunUntilIdle();
        EXPECT_EQ(boxes.Told(), std::vector<std::wstring>{Told(L"IDS_PAGE_SAVE_CHANGES", "kept.dodpage")});
        EXPECT_TRUE(none.Unscripted().empty());
        host::PageContent file;
        ASSERT_TRUE(host::ReadPageFile(Wide(m_file), &file));
        EXPECT_EQ(file.stamps.size(), c.stampsInFile);
        const bool closed = !IsWindow(m_main);
        EXPECT_EQ(closed, c.stampsNextStart > 0);
        if (!closed) {
            EXPECT_EQ(m_doc->StampCount(), c.stampsAfter);
            EXPECT_EQ(m_doc->IsModified(), c.answer == IDCANCEL);
        } else {
            m_main = nullptr;
            Close();
            Open();
            EXPECT_EQ(m_doc->StampCount(), c.stampsNextStart);
            EXPECT_EQ(m_doc->FileName(), Wide(m_file));
            EXPECT_FALSE(m_doc->IsModified());
        }
        Close();
        Open();
        present::RunUntilIdle();
        m_doc->Reset(host::PageContent{});
        m_doc->SetFileName(L"");
    }
}

TEST_F(PageKeeping, AnUnchangedPageIsReplacedWithoutAQuestion) {
    apptest::ToldBoxes boxes(IDCANCEL);
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_NEW, 0); // a fresh page
    PlaceStamp(0, OnSheet(3, 3));
    PressWithControl('Z'); // back where it was: nothing to save
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Title(), L"DODezOzi Host");
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_NEW, 0);
    EXPECT_TRUE(boxes.Told().empty());
    PressWithControl('Y'); // redone on the new page: nothing, its history is its own
    EXPECT_EQ(m_doc->StampCount(), 0u);
}

TEST_F(PageKeeping, ANeverSavedPageTurnedDownAtExitIsNotKept) {
    PlaceStamp(0, OnSheet(3, 3));
    Close(); // answers No
    Open();
    EXPECT_EQ(m_doc->StampCount(), 0u);
    EXPECT_TRUE(m_doc->FileName().empty());
}

TEST_F(PageKeeping, TheLastPageComesBackAfterARestart) {
    CUAO* stamp = PlaceStamp(0, OnSheet(3, 3));
    ASSERT_NE(stamp, nullptr);
    const CRect placedAt = stamp->GetPos();
    RunWithName(host::ID_PAGE_SAVE, m_file);
    Close();
    ASSERT_TRUE(fs::exists(host::LastPagePath()));
    Open();
    ASSERT_EQ(m_doc->StampCount(), 1u);
    EXPECT_EQ(m_doc->Stamp(0)->GetPos(), placedAt);
    EXPECT_EQ(m_doc->FileName(), Wide(m_file));
    EXPECT_EQ(Title(), L"kept.dodpage - DODezOzi Host");
    EXPECT_FALSE(fs::exists(host::LastPagePath() + L".restoring")) << "a start that came up leaves no mark";
}

TEST_F(PageKeeping, APageThatCannotBeKeptAsksBeforeClosing) {
    PlaceStamp(0, OnSheet(3, 3));
    RunWithName(host::ID_PAGE_SAVE, m_file);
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
    // Closing comes first: the host writes its last page then, and would overwrite damaged bytes
    // put there earlier.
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
    // Reads up to the first white space, which is enough here as the content is a single word.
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
    const std::string farStamp = Bytes(repro + "page_stamp_rect_2147483647_wide.dodpage");
    ASSERT_FALSE(farStamp.empty()) << "the reproducers come from ../shared/repro beside the source tree";
    const Case cases[] = {
        {"a stamp 2147483647 wide: drawing it reserved 24 GB and the host aborted at every start", farStamp,
         false, L"IDS_LASTPAGE_STAMP_OFF_SHEET"},
        {"a stamp from x 2147483647 to -2147483648", Bytes(repro + "page_stamp_rect_overflow.dodpage"), false,
         L"IDS_LASTPAGE_STAMP_OFF_SHEET"},
        {"a start that died restoring the page, whatever the reason", Bytes(native), true,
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
            EXPECT_EQ(Bytes(native + ".damaged"), c.page) << c.story;
            EXPECT_FALSE(fs::exists(native + ".restoring")) << c.story;
            Close();
        }
        apptest::ToldBoxes boxes;
        Open(); // the blank page it kept comes back without a word
        EXPECT_TRUE(boxes.Told().empty()) << c.story;
        Close();
    }
}

// What Export wrote used to depend on the window's size, and a stamp's place with it.
TEST_F(PageKeeping, ExportWritesTheSheetAtItsOwnSizeTheSameAtEveryWindowSize) {
    CUAO* stamp = PlaceStamp(0, OnSheet(3, 3));
    ASSERT_NE(stamp, nullptr);
    present::Click(m_page, Centre(Shown(stamp->GetPos()))); // selected: its tracker shows on the screen
    ASSERT_EQ(m_doc->Selected(), 0u);
    const std::string png = m_root / "page.png";
    RunWithName(host::ID_PAGE_EXPORT, png);
    const std::string first = Bytes(png);
    gdi::Surface exported;
    std::string error;
    ASSERT_TRUE(present::ReadPng(png, exported, &error)) << error;
    ASSERT_EQ(exported.width, host::kSheetUnitsWide);
    ASSERT_EQ(exported.height, host::kSheetUnitsHigh);
    // Only the stamp, where the page keeps it: no tracker, no insertion mark.
    const CRect placed = stamp->GetPos();
    int inside = 0, outside = 0;
    for (int y = 0; y < exported.height; ++y)
        for (int x = 0; x < exported.width; ++x)
            if ((exported.At(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ++(placed.PtInRect(CPoint(x, y)) ? inside : outside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, placed.Width() * placed.Height() / 10);

    m_doc->Select(host::CPageDocument::kNone);
    const std::function<void()> sizes[] = {
        [&] { MoveWindow(m_main, 40, 40, 1000, 900, TRUE); },
        [&] { ShowWindow(m_main, SW_MAXIMIZE); },
        [&] { ShowWindow(m_main, SW_RESTORE); },
    };
    for (const auto& resize : sizes) {
        resize();
        present::RunUntilIdle();
        ASSERT_TRUE(host::ExportPage(m_page, std::wstring(png.begin(), png.end())));
        EXPECT_TRUE(Bytes(png) == first)
            << "the file changed with the window at " << host::PageSheetRect(m_page).right;
    }
}

} // namespace
