// A stamp library that cannot be used is told once at start, in words from the text file that say
// what is wrong and what the host did; the file is kept as it was, and the empty Stamps menu leads
// to Manage Stamps. A stamp whose record cannot be read says so when chosen.
#include "app/base/commands.h"
#include "app/base/host_texts.h"
#include "app/base/menu_bar.h"
#include "app/menus/stamp_library_check.h"
#include "tests/app/host_fixture.h"
#include "tests/app/told_boxes.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using host::StampFileProbe;
using host::StampLibraryProblem;

// The stamp library's start-up check is tested at two levels. The first test hands made-up probe
// records to the classifier, without a window or a file. The fixture's tests put the stamp file or
// its folder into some state, open the host window over it, and compare the recorded message boxes
// and the first entry of the Stamps menu with what that state calls for. The order matters: the
// file has to be arranged before the window opens, because the notice is expected from the opening
// itself.
TEST(StampLibraryCheck, EachFindingNamesItsProblem) {
    // The baseline that classifies as None. Each case changes a copy of it, so a result can be
    // traced to the fields that case touched.
    StampFileProbe healthy;
    healthy.haveFolder = healthy.exists = healthy.folderWritable = healthy.loaded = true;
    healthy.size = 500;
    healthy.stampsRead = 9;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(StampFileProbe&);
        StampLibraryProblem expected;
    } cases[] = {
        {"healthy", [](StampFileProbe&) {}, StampLibraryProblem::None},
        {"no data folder", [](StampFileProbe& p) { p.haveFolder = false; },
         StampLibraryProblem::NoDataFolder},
        {"not made", [](StampFileProbe& p) { p.exists = false; }, StampLibraryProblem::NotCreated},
        {"a folder", [](StampFileProbe& p) { p.isFolder = true; }, StampLibraryProblem::IsFolder},
        {"mode 000", [](StampFileProbe& p) { p.openError = EACCES; }, StampLibraryProblem::NoAccess},
        {"zero length", [](StampFileProbe& p) { p.size = 0; }, StampLibraryProblem::Empty},
        {"random bytes",
         [](StampFileProbe& p) {
             p.loaded = false;
             // The number of stamps read is what separates Damaged from PartlyRead: both have
             // loaded false, but the cut short case keeps the baseline's 9.
             p.stampsRead = 0;
         },
         StampLibraryProblem::Damaged},
        {"cut short", [](StampFileProbe& p) { p.loaded = false; }, StampLibraryProblem::PartlyRead},
        {"read-only folder", [](StampFileProbe& p) { p.folderWritable = false; },
         StampLibraryProblem::ReadOnlyFolder},
    };
    for (const Case& c : cases) {
        StampFileProbe probe = healthy;
        c.change(probe);
        EXPECT_EQ(host::ClassifyStampLibrary(probe), c.expected) << c.what;
        // Every problem has its own text in the shipped text file.
        if (c.expected != StampLibraryProblem::None) {
            const wchar_t* key = host::StampProblemTextKey(c.expected);
            // A text equal to its own key counts as missing, so a problem added without an entry
            // in the text file fails here.
            EXPECT_NE(host::HostText(key), CString(key)) << c.what << ": no text for it";
        }
    }
}

// The host started over a stamp file arranged by the test.
class BrokenLibrary : public apptest::HostWindow {
protected:
    // Set in the constructor so that it already holds when gtest calls SetUp; the tests open the
    // window themselves through Start.
    BrokenLibrary() { m_prepared = true; }
    // Kept apart from SetUp so that a test can arrange the file first, and can start again after
    // Close.
    void Start() { ASSERT_NO_FATAL_FAILURE(Open()); }
    std::wstring Expected(StampLibraryProblem problem) {
        CString text;
        // The problem's text is a format string that takes the stamp file's path, so the
        // comparison also covers the path the user is shown.
        text.Format(host::HostText(host::StampProblemTextKey(problem)),
                    std::wstring(stamps::StampFilePath()).c_str());
        return std::wstring(text);
    }
    std::wstring FirstStampItem() {
        // Zeroed so that a failed lookup yields an empty string. The result keeps the & of the
        // menu's access key, which the expected strings therefore spell out.
        wchar_t text[64] = {};
        GetMenuStringW(host::FindBarPopup(m_main, L"S&tamps"), 0, text, 64, MF_BYPOSITION);
        return text;
    }
    // The bytes of a good stamp file with two text stamps.
    std::string TwoStamps() {
        CUAOTextStamp first = stampstest::TextStamp(L"First"), second = stampstest::TextStamp(L"Second");
        // The 2 given to the header goes with the two records after it; change them together.
        return stampstest::Header(2) + stampstest::Record(STAMP_TYPE_TEXT, L"First", first) +
               stampstest::Record(STAMP_TYPE_TEXT, L"Second", second);
    }
    // As a member it exists before a test calls Start, so boxes shown while the window opens are
    // recorded too.
    apptest::ToldBoxes m_boxes;
};

TEST_F(BrokenLibrary, AnUnreadableFileIsToldOnceAndKeptAsItIs) {
    // Taking six bytes off the end spoils only the second record, so First still heads the menu.
    // The other two inputs yield no stamps, which leaves Manage Stamps as the first entry.
    struct Case {
        const char* what;
        std::string bytes;
        StampLibraryProblem problem;
        const wchar_t* firstItem;
    } cases[] = {
        {"random bytes", std::string("\x13\x9a\x77 not a stamp file \x01\x02\xff", 24),
         StampLibraryProblem::Damaged, L"&Manage Stamps..."},
        {"zero length", "", StampLibraryProblem::Empty, L"&Manage Stamps..."},
        {"cut short in its last record", TwoStamps().substr(0, TwoStamps().size() - 6),
         StampLibraryProblem::PartlyRead, L"First"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStampFile(c.bytes);
        Start();
        ASSERT_EQ(m_boxes.Told().size(), 1u);
        EXPECT_EQ(m_boxes.Told()[0], Expected(c.problem));
        // Byte for byte equality shows that the host neither repaired nor replaced the file.
        EXPECT_EQ(ReadStampFile(), c.bytes);
        EXPECT_EQ(FirstStampItem(), c.firstItem);
        // Rebuilding the menu later (as after the stamps dialog) tells nothing again.
        host::InstallStampsMenu(m_main);
        // Lets anything the rebuild may have posted arrive before the boxes are counted again.
        present::RunUntilIdle();
        EXPECT_EQ(m_boxes.Told().size(), 1u);
        Close();
        // The recorder outlives each round, so it is emptied for the next one to expect exactly
        // one box again.
        m_boxes.Forget();
    }
}

TEST_F(BrokenLibrary, AFolderWhereTheFileBelongsIsLeftAlone) {
    // Creates a directory at the very path where the stamp file belongs, along with any missing
    // parents.
    fs::create_directories(StampFile());
    // With content in the folder, the checks below would notice if it had been deleted and made
    // anew.
    lcctest::WriteFile(StampFile() + "/inside", "mine");
    Start();
    ASSERT_EQ(m_boxes.Told().size(), 1u);
    EXPECT_EQ(m_boxes.Told()[0], Expected(StampLibraryProblem::IsFolder));
    EXPECT_TRUE(fs::is_directory(StampFile()));
    EXPECT_TRUE(fs::exists(StampFile() + "/inside"));
    EXPECT_EQ(FirstStampItem(), L"&Manage Stamps...");
}

// Permissions do not hold back the administrator, so these run only for an ordinary user.
TEST_F(BrokenLibrary, AFileWithoutReadPermissionIsTold) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to the administrator";
    WriteStampFile(TwoStamps());
    fs::permissions(StampFile(), fs::perms::none);
    Start();
    ASSERT_EQ(m_boxes.Told().size(), 1u);
    EXPECT_EQ(m_boxes.Told()[0], Expected(StampLibraryProblem::NoAccess));
    // Access is given back once the checks are done, so the file can be read and written again.
    fs::permissions(StampFile(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(BrokenLibrary, AReadOnlyDataFolderIsTold) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to the administrator";
    const fs::path folder = fs::path(StampFile()).parent_path();
    fs::create_directories(folder);
    // Without write permission the folder can be entered and listed, but no file can be made in
    // it. As no stamp file was written, the finding is NotCreated, not ReadOnlyFolder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Start();
    ASSERT_EQ(m_boxes.Told().size(), 1u);
    EXPECT_EQ(m_boxes.Told()[0], Expected(StampLibraryProblem::NotCreated));
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(BrokenLibrary, StampsInAReadOnlyFolderAreOfferedAndTheLimitTold) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not apply to the administrator";
    // The file must be written before the folder loses its write permission. Its presence is what
    // makes the finding ReadOnlyFolder, with both stamps still readable.
    WriteStampFile(TwoStamps());
    const fs::path folder = fs::path(StampFile()).parent_path();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Start();
    ASSERT_EQ(m_boxes.Told().size(), 1u);
    EXPECT_EQ(m_boxes.Told()[0], Expected(StampLibraryProblem::ReadOnlyFolder));
    EXPECT_EQ(FirstStampItem(), L"First");
    // Removing entries from a folder needs write permission on it, so it is restored for later
    // cleanup.
    fs::permissions(folder, fs::perms::owner_all);
}

// No stamp file is arranged here, and the host is still expected to offer a library that begins
// with Approved.
TEST_F(BrokenLibrary, AHealthyLibraryTellsNothing) {
    Start();
    EXPECT_TRUE(m_boxes.Told().empty());
    EXPECT_EQ(FirstStampItem(), L"Approved");
}

TEST_F(BrokenLibrary, ChoosingAStampThatCannotBeReadSaysSo) {
    WriteStampFile(TwoStamps().substr(0, TwoStamps().size() - 6));
    Start();
    ASSERT_EQ(m_boxes.Told().size(), 1u); // the start's notice
    // Stamp commands count up from kStampMenuBase, so adding 1 chooses Second, the record that was
    // cut.
    SendMessageW(m_main, WM_COMMAND, host::kStampMenuBase + 1, 0);
    ASSERT_EQ(m_boxes.Told().size(), 2u);
    CString expected;
    expected.Format(host::HostText(L"IDS_STAMP_UNREADABLE"), L"Second");
    EXPECT_EQ(m_boxes.Told()[1], std::wstring(expected));
    // A click on the page after the refused choice must place nothing, which shows that no stamp
    // was left waiting.
    present::Click(m_page, OnSheet(3, 3));
    EXPECT_EQ(m_doc->StampCount(), 0u);
    // The first stamp still reads and places.
    SendMessageW(m_main, WM_COMMAND, host::kStampMenuBase, 0);
    EXPECT_EQ(m_boxes.Told().size(), 2u);
    // The same spot as before, so the chosen stamp is what makes the difference between a count of
    // 0 and 1.
    present::Click(m_page, OnSheet(3, 3));
    EXPECT_EQ(m_doc->StampCount(), 1u);
}

} // namespace
