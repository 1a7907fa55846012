// The stamps dialog's list and persistence: sorted loading, the preview of the selection, the
// buttons, saving after OK and Cancel, and the rulings for damaged files and failed saves.
#include "annotation/uaopreviewwnd.h"
#include "tests/stamps/dialogstamp_fixture.h"
#include "tests/support/fifo_feeder.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace {

using namespace stampstest;
using moduletest::ClickItem;

using StampsDialog = StampsDialogTest;

// The file holds b, a, c, and both the list and the saved file must give a, b, c. Each stamp's
// text differs from its name, "ay" for "a", so a sort that moved the names without their objects
// would be noticed.
TEST_F(StampsDialog, ListsTheLibrarySortedAndSavesItInThatOrder) {
    CUAOTextStamp b = TextStamp(L"bee"), a = TextStamp(L"ay"), c = TextStamp(L"see");
    WriteLibrary({{STAMP_TYPE_TEXT, L"b", &b}, {STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"c", &c}});
    CDialogStamp dialog;
    std::vector<std::wstring> shown;
    std::wstring caption, label;
    // Neither a valid index nor the usual -1 for no selection, so a script that did not run cannot
    // pass for a result.
    int selected = -2;
    m_scripts.Then([&](HWND hwnd) {
        shown = ListNames(hwnd);
        selected = SelectedIndex(hwnd);
        caption = moduletest::WindowText(hwnd);
        label = moduletest::ItemText(hwnd, IDC_STATIC_STAMPS);
        ::SendMessageW(hwnd, WM_COMMAND, ID_HELP_COMMAND, 0);
        ClickItem(hwnd, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(selected, 0) << "the first item is selected";
    EXPECT_EQ(caption, L"Stamps Properties");
    EXPECT_EQ(label, L"Stamps:");
    EXPECT_EQ(LibraryNames(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    std::vector<stamps::StoredStamp> saved = ReadLibrary();
    EXPECT_EQ(static_cast<CUAOTextStamp*>(saved[0].pStamp.get())->m_strRawText, L"ay")
        << "objects go with names";
    ASSERT_EQ(m_app.requests.size(), 1u);
    EXPECT_EQ(m_app.requests[0].first, DWORD_PTR(0x203EA));
}

// The dialog sorts a library before it inserts it; the list must come out as a sorted list view
// filled one record at a time in file order would have it, equal names keeping their file order.
TEST_F(StampsDialog, LoadsInTheOrderASortedListGivesRecordByRecord) {
    // The names are picked to strain the comparison: some differ only in case, others by a space
    // or a hyphen, one is empty and one is not ASCII. The expected order comes from a real sorted
    // list view and is not written out by hand, so the test follows whatever comparison that
    // control uses.
    const std::vector<std::wstring> fileOrder = {L"b", L"Paid", L"B",      L"a b", L"paid", L"ab", L"A",
                                                 L"a", L"PAID", L"\u00e4", L"Z",   L"a-b",  L"",   L"zz"};
    std::vector<CUAOTextStamp> stamps;
    // The entries keep pointers into this vector. Reserving the full size first prevents a
    // reallocation that would leave those pointers dangling.
    stamps.reserve(fileOrder.size());
    std::vector<Entry> entries;
    for (const std::wstring& name : fileOrder) {
        stamps.push_back(TextStamp(name.c_str()));
        entries.push_back({STAMP_TYPE_TEXT, name, &stamps.back()});
    }
    WriteLibrary(entries);

    HWND host =
        ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // With LVS_SORTASCENDING the control places each item by its text, so the index 0 passed to
    // InsertItem below does not decide the position.
    HWND reference = ::CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | LVS_LIST | LVS_SORTASCENDING, 0,
                                       0, 90, 90, host, nullptr, nullptr, nullptr);
    auto* referenceList = static_cast<CListCtrl*>(CWnd::FromHandle(reference));
    for (const std::wstring& name : fileOrder)
        referenceList->InsertItem(LVIF_TEXT | LVIF_PARAM, 0, name.c_str(), 0, 0, 0,
                                  reinterpret_cast<LPARAM>(&name));
    std::vector<std::wstring> expected, expectedRaw;
    for (int i = 0; i < referenceList->GetItemCount(); ++i) {
        expected.push_back(referenceList->GetItemText(i, 0).Str());
        // Each item's data is the address of its name inside fileOrder, and the distance from the
        // start of the vector is the record number. The lower-case "paid" lies at fileOrder[4], so
        // its stamp is stamps[4].
        const auto* name = reinterpret_cast<const std::wstring*>(referenceList->GetItemData(i));
        expectedRaw.push_back(stamps[size_t(name - fileOrder.data())].m_strRawText.Str());
    }
    ::DestroyWindow(host);

    // The dialog now loads the same records, and its items are read in the same two ways: by the
    // text shown and by the stamp behind each item.
    CDialogStamp dialog;
    std::vector<std::wstring> shown, raw;
    m_scripts.Then([&](HWND hwnd) {
        shown = ListNames(hwnd);
        for (int i = 0; i < ListOf(hwnd)->GetItemCount(); ++i)
            raw.push_back(reinterpret_cast<CUAOTextStamp*>(ListOf(hwnd)->GetItemData(i))->m_strRawText.Str());
        present::PressKey(VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(raw, expectedRaw) << "equal names keep their file order, each with its own stamp";
}

// The preview must hold the formatted text, not the raw "Paid %d".
TEST_F(StampsDialog, ShowsTheSelectedTextStampFormattedForAStoredStamp) {
    CUAOTextStamp paid = TextStamp(L"Paid %d");
    WriteLibrary({{STAMP_TYPE_TEXT, L"Paid", &paid}});
    CDialogStamp dialog;
    CUAO* shown = nullptr;
    CString text;
    bool modify = false, remove = false;
    m_scripts.Then([&](HWND hwnd) {
        shown = PreviewOf(hwnd)->m_pUAO;
        // Copied out while the dialog is still up, because the preview window does not outlast it.
        text = PreviewOf(hwnd)->m_uaoTextStamp.m_strText;
        modify = Enabled(hwnd, IDC_MODIFY);
        remove = Enabled(hwnd, IDC_DELETE);
        present::PressKey(VK_ESCAPE);
    });
    dialog.DoModal();
    // Formats a copy with the same FormatText the stamp class offers, so the test does not spell
    // out the resulting text itself.
    CUAOTextStamp expected = paid;
    expected.FormatText(1);
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(text, expected.m_strText);
    EXPECT_TRUE(modify);
    EXPECT_TRUE(remove);
}

// "Gone" sorts first and is selected at open, and "Kept" is item 1. A missing source file takes
// away Modify but leaves Delete and the preview.
TEST_F(StampsDialog, ModifyNeedsTheImageStampsSourceFile) {
    std::string source = m_root / "approved.png";
    // The content is no image at all, so Modify being enabled for this stamp rests on the file
    // being there and not on its being readable as a picture.
    lcctest::WriteFile(source, "not read");
    CUAOBmpStampWithMask kept = ImageStamp(L"Kept"), gone = ImageStamp(L"Gone");
    kept.m_strFile = source.c_str();
    gone.m_strFile = (m_root / "deleted.png").c_str();
    WriteLibrary({{STAMP_TYPE_BMPMASK, L"Gone", &gone}, {STAMP_TYPE_BMPMASK, L"Kept", &kept}});
    CDialogStamp dialog;
    // Each flag starts as the opposite of what is expected, so the checks fail if the script does
    // not run.
    bool modifyGone = true, deleteGone = false, modifyKept = false;
    CUAO* shown = nullptr;
    m_scripts.Then([&](HWND hwnd) {
        modifyGone = Enabled(hwnd, IDC_MODIFY);
        deleteGone = Enabled(hwnd, IDC_DELETE);
        shown = PreviewOf(hwnd)->m_pUAO;
        ClickListItem(hwnd, 1);
        modifyKept = Enabled(hwnd, IDC_MODIFY);
        present::PressKey(VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_FALSE(modifyGone);
    EXPECT_TRUE(deleteGone);
    EXPECT_TRUE(modifyKept);
    EXPECT_NE(shown, nullptr) << "the image stamp is previewed";
}

TEST_F(StampsDialog, EmptyLibraryDisablesTheItemButtonsAndSavesAHeaderOnly) {
    for (bool noFile : {false, true}) {
        SCOPED_TRACE(noFile ? "no stamp file" : "a zero-length stamp file");
        // OK writes a library in each round, so the file must go before the next round sets up its
        // own case.
        std::filesystem::remove(StampPath());
        if (!noFile)
            WriteBytes("");
        CDialogStamp dialog;
        bool modify = true, remove = true;
        // A pointer that is not null and is not dereferenced; the null checked below can only have
        // come from the preview.
        CUAO* shown = reinterpret_cast<CUAO*>(1);
        m_scripts.Then([&](HWND hwnd) {
            modify = Enabled(hwnd, IDC_MODIFY);
            remove = Enabled(hwnd, IDC_DELETE);
            shown = PreviewOf(hwnd)->m_pUAO;
            ClickItem(hwnd, IDOK);
        });
        dialog.DoModal();
        EXPECT_FALSE(modify);
        EXPECT_FALSE(remove);
        EXPECT_EQ(shown, nullptr);
        EXPECT_EQ(ReadBytes(), Header(0)) << "78 bytes with a count of 0";
        EXPECT_EQ(ReadBytes().size(), 78u);
        EXPECT_TRUE(Messages().empty()) << "a missing library is no damage";
    }
}

// The file is written with a first visible index of 7. Cancel saves as well and stores the list's
// own index, so the header changes while the records do not.
TEST_F(StampsDialog, CancelWithoutChangesStillRewritesTheSameRecords) {
    CUAOTextStamp a = TextStamp(L"A");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}}, 7);
    const std::string before = ReadBytes();
    CDialogStamp dialog;
    m_scripts.Then([&](HWND) { present::PressKey(VK_ESCAPE); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::string after = ReadBytes();
    EXPECT_NE(after, before) << "rewritten: the first visible index is the list's, 0";
    // The header takes 78 bytes, so what follows from there is the records alone.
    EXPECT_EQ(after.substr(78), before.substr(78)) << "the same records";
}

// The library holds one name of 600 characters, put together from a header and a record. After OK
// the first 519 are left and the last 81 are gone.
TEST_F(StampsDialog, NamesLongerThan519AreCutWhenSaved) {
    CUAOTextStamp a = TextStamp(L"A");
    const std::wstring longName(600, L'n');
    WriteBytes(Header(1) + Record(STAMP_TYPE_TEXT, longName, a));
    CDialogStamp dialog;
    m_scripts.Then([&](HWND hwnd) { ClickItem(hwnd, IDOK); });
    dialog.DoModal();
    EXPECT_EQ(LibraryNames(), (std::vector<std::wstring>{std::wstring(519, L'n')}));
}

// Notes how deep the wait cursor is nested at the moment the library is read, which cannot be seen
// from outside once DoModal has its window up.
class CRecordingStampDialog : public CDialogStamp {
public:
    void Serialize(CArchive& ar) override {
        // Serialize serves both reading and saving, and closing the dialog saves again. Without
        // this test the value from the save would replace the one from the load.
        if (ar.IsLoading())
            waitWhileReading = AfxWaitCursorDepth();
        CDialogStamp::Serialize(ar);
    }
    // Stays at -1 if nothing is read, which fails the check for a depth above 0.
    int waitWhileReading = -1;
};

TEST_F(StampsDialog, ShowsTheWaitCursorWhileReading) {
    CUAOTextStamp a = TextStamp(L"A");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}});
    CRecordingStampDialog dialog;
    m_scripts.Then([&](HWND) { present::PressKey(VK_ESCAPE); });
    dialog.DoModal();
    EXPECT_GT(dialog.waitWhileReading, 0);
    EXPECT_EQ(AfxWaitCursorDepth(), 0) << "and takes it away afterwards";
}

// The window manager's close request to the host's main window while the dialog is up: the disabled
// window takes no input, so nothing closes; and when the owner goes anyway, the dialog it takes with it
// saves nothing unconfirmed.
TEST_F(StampsDialog, ClosingTheOwnerFromOutsideSavesNoUnconfirmedEdit) {
    // Holds one stamp, which the script deletes without confirming. Its return in the saved file
    // is what shows that the edit was dropped.
    CUAOTextStamp a = TextStamp(L"A");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}});
    HWND host = ::CreateWindowExW(0, L"Static", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                  nullptr, nullptr, nullptr, nullptr);
    // The host window is the owner, so DoModal disables it while the dialog is up and destroying
    // it destroys the dialog too.
    CDialogStamp dialog(CWnd::FromHandle(host));
    bool stillOpen = false;
    m_scripts.Then([&](HWND hwnd) {
        ::SendMessageW(hwnd, WM_COMMAND, IDC_DELETE, 0);
        ::PostMessageW(host, WM_SYSCOMMAND, SC_CLOSE, 0); // as the presenter posts it
        // The close request was posted, not sent, so it has to be delivered before the windows are
        // looked at; otherwise stillOpen would be true without having tested anything.
        present::RunUntilIdle();
        stillOpen = ::IsWindow(host) && ::IsWindowVisible(hwnd) && ::GetActiveWindow() == hwnd;
        ::DestroyWindow(host);
    });
    // Neither IDOK nor IDCANCEL: the dialog went away without being ended by a button.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(stillOpen) << "the close request to the disabled owner is ignored";
    EXPECT_EQ(LibraryNames(), std::vector<std::wstring>{L"a"}) << "the delete was never confirmed";
    EXPECT_TRUE(Messages().empty());
}

// A dialog made with Create and closed through DestroyWindow saves once, as Cancel would: both
// stamps stay, whether or not one was deleted meanwhile.
TEST_F(StampsDialog, ADialogDestroyedWithoutOkOrCancelSavesOnceAsCancel) {
    // In the second round the delete hits "a", the first item, which is selected at open. The file
    // must come out as a, b in both rounds.
    for (bool deleteFirst : {false, true}) {
        SCOPED_TRACE(deleteFirst ? "after a delete" : "unchanged");
        CUAOTextStamp a = TextStamp(L"A"), b = TextStamp(L"B");
        WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"b", &b}});
        CDialogStamp dialog;
        // Modeless, so no script is needed and the test drives the dialog directly.
        ASSERT_TRUE(dialog.Create(IDD_STAMPS));
        if (deleteFirst)
            dialog.SendMessage(WM_COMMAND, IDC_DELETE, 0);
        EXPECT_TRUE(dialog.DestroyWindow());
        EXPECT_EQ(LibraryNames(), (std::vector<std::wstring>{L"a", L"b"}));
    }
    EXPECT_TRUE(Messages().empty());
}

// Damaged libraries: what could be read is shown and saved, the damaged file is kept beside the
// library before the first save replaces it, and the user is told once.
struct DamageCase {
    const char* story;
    // Builds the damaged file from two stamps that the test makes afresh for each case.
    std::function<std::string(CUAO& first, CUAO& second)> bytes;
    // In the order the list shows, not file order: records one, two, three are expected as one,
    // three, two.
    std::vector<std::wstring> readable;
};

// Each case goes through the dialog once with OK. The list, the backup, the message and the newly
// saved library are then checked against the same damaged bytes and the names that could be read.
TEST_F(StampsDialog, KeepsADamagedLibraryAsABackupAndShowsWhatItCouldRead) {
    const DamageCase cases[] = {
        {"a signature differing in case",
         [](CUAO& x, CUAO&) {
             // The record itself is whole, yet nothing is expected from it: the signature has to
             // match exactly, case included.
             return Header(1, L"quillolc!leafcabinet stamp file\n") + Record(STAMP_TYPE_TEXT, L"x", x);
         },
         {}},
        {"a file cut inside its second record",
         [](CUAO& x, CUAO& y) {
             // The header announces three records, only two follow, and the last loses its final 5
             // bytes. The whole "zed" before the cut is still expected.
             std::string whole =
                 Header(3) + Record(STAMP_TYPE_TEXT, L"zed", x) + Record(STAMP_TYPE_TEXT, L"why", y);
             return whole.substr(0, whole.size() - 5);
         },
         {L"zed"}},
        {"a record of an unknown type",
         [](CUAO& x, CUAO& y) {
             // Type 9 is not one the reader knows; the good record in front of it survives.
             return Header(2) + Record(STAMP_TYPE_TEXT, L"kept", x) + Record(9, L"odd", y);
         },
         {L"kept"}},
        {"a count smaller than the whole records that follow",
         [](CUAO& x, CUAO& y) {
             // The count says 1, but reading goes on past it as long as whole records follow, so
             // all three are recovered.
             return Header(1) + Record(STAMP_TYPE_TEXT, L"one", x) + Record(STAMP_TYPE_TEXT, L"two", y) +
                    Record(STAMP_TYPE_TEXT, L"three", x);
         },
         {L"one", L"three", L"two"}},
        {"records past the count, the last of them cut",
         [](CUAO& x, CUAO& y) {
             // Here too reading goes past the count of 1: "two" is whole and is kept, while
             // "three" lacks its last 3 bytes and is dropped.
             std::string cut = Record(STAMP_TYPE_TEXT, L"three", x);
             return Header(1) + Record(STAMP_TYPE_TEXT, L"one", x) + Record(STAMP_TYPE_TEXT, L"two", y) +
                    cut.substr(0, cut.size() - 3);
         },
         {L"one", L"two"}},
        {"stray bytes past the count",
         [](CUAO& x, CUAO&) { return Header(1) + Record(STAMP_TYPE_TEXT, L"one", x) + "xyz"; },
         {L"one"}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.story);
        // Removes the backup of the previous case as well; a leftover .bak would push the next
        // backup to a numbered name.
        std::filesystem::remove_all(DataFolder());
        Messages().clear();
        CUAOTextStamp first = TextStamp(L"first"), second = TextStamp(L"second");
        const std::string damaged = c.bytes(first, second);
        WriteBytes(damaged);
        CDialogStamp dialog;
        std::vector<std::wstring> shown;
        bool previewed = false;
        m_scripts.Then([&](HWND hwnd) {
            shown = ListNames(hwnd);
            previewed = PreviewOf(hwnd)->m_pUAO != nullptr;
            ClickItem(hwnd, IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(shown, c.readable);
        EXPECT_EQ(previewed, !c.readable.empty()) << "the stamps read keep their objects";
        ASSERT_EQ(Messages().size(), 1u) << "told once";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(Messages()[0].text.rfind(L"The stamp library could not be read completely.", 0), 0u);
        EXPECT_EQ(ReadBytesOf(StampPath() + ".bak"), damaged) << "the damaged file is kept";
        EXPECT_EQ(LibraryNames(), c.readable) << "the new file holds what could be read, and reads whole";
    }
}

// Something that is no file where the library should be: the dialog opens at once, says so, and
// neither copies it nor saves over it.
TEST_F(StampsDialog, WhatIsNoFileAtTheLibraryIsToldAtOpenAndNeverSavedOver) {
    CUAOTextStamp a = TextStamp(L"A");
    // A valid library with one stamp, offered through the pipe. The list must still be empty,
    // which shows that the pipe's content was not taken.
    const std::string library = Header(1) + Record(STAMP_TYPE_TEXT, L"a", a);
    namespace fs = std::filesystem;
    struct Case {
        const char* story;
        // Puts the obstacle at the library's path. The pipe case returns a feeder that has to live
        // as long as the dialog runs; the others return null.
        std::function<std::unique_ptr<FifoFeeder>(const std::string& path)> make;
        fs::file_type kind; // what must still lie there, seen without following links
    } cases[] = {
        {"a named pipe", [&](const std::string& path) { return std::make_unique<FifoFeeder>(path, library); },
         fs::file_type::fifo},
        {"a folder",
         [](const std::string& path) {
             fs::create_directory(path);
             return nullptr;
         },
         fs::file_type::directory},
        {"a link loop",
         [](const std::string& path) {
             // The link names itself, so following it cannot end and opening it fails.
             fs::create_symlink(path, path);
             return nullptr;
         },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        fs::remove_all(DataFolder());
        // The obstacles are created directly inside this folder, so it must exist again before
        // make is called.
        fs::create_directories(DataFolder());
        Messages().clear();
        std::unique_ptr<FifoFeeder> feeder = c.make(StampPath());
        CDialogStamp dialog;
        // 99 cannot be mistaken for the expected empty list if the script does not run.
        size_t shown = 99, toldAtOpen = 0;
        m_scripts.Then([&](HWND hwnd) {
            shown = ListNames(hwnd).size();
            toldAtOpen = Messages().size();
            ClickItem(hwnd, IDC_NEWTEXT); // the editor runs from the next script
            ClickItem(hwnd, IDOK);
        });
        // Adds a stamp, so that OK has a real change to save and the refusal to save over the
        // obstacle is put to the test.
        m_scripts.Then([&](HWND editor) {
            moduletest::TypeInto(editor, IDC_EDIT_NAME, L"new");
            moduletest::TypeInto(editor, IDC_EDIT_STAMPTEXT, L"New");
            ClickItem(editor, IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(shown, 0u);
        EXPECT_EQ(toldAtOpen, 1u) << "told at open";
        ASSERT_EQ(Messages().size(), 1u) << "and only then";
        EXPECT_EQ(Messages()[0].text.rfind(L"The stamp library cannot be opened", 0), 0u);
        // Looks at the entry itself. A status call that follows links would fail on the loop
        // instead of reporting a link.
        EXPECT_EQ(fs::symlink_status(StampPath()).type(), c.kind) << "not saved over";
        EXPECT_FALSE(fs::exists(fs::symlink_status(StampPath() + ".bak"))) << "and not copied";
    }
}

// The first backup name is taken by an earlier backup, or by a dangling link that a copy would write
// through: the damaged file goes to the next numbered name, and nothing is written through the link.
TEST_F(StampsDialog, BackupTakesANumberedNameWhenTheFirstIsUsed) {
    // Lies in the data folder, which is cleared for each case, so it exists afterwards only if
    // something was written through the link.
    const std::string target = DataFolder() + "/elsewhere";
    const struct {
        const char* story;
        std::function<void(const std::string& bak)> occupy;
    } cases[] = {
        {"an earlier backup", [](const std::string& bak) { lcctest::WriteFile(bak, "an earlier backup"); }},
        {"a dangling link", [&](const std::string& bak) { std::filesystem::create_symlink(target, bak); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        std::filesystem::remove_all(DataFolder());
        WriteBytes("garbage that is no stamp file");
        c.occupy(StampPath() + ".bak");
        // Read before the dialog opens, to compare with what is there after the backup has been
        // made.
        const std::string occupied = ReadBytesOf(StampPath() + ".bak");
        CDialogStamp dialog;
        m_scripts.Then([&](HWND) { present::PressKey(VK_ESCAPE); });
        dialog.DoModal();
        EXPECT_EQ(ReadBytesOf(StampPath() + ".bak"), occupied);
        // The number goes between the library's name and .bak, starting at 1.
        EXPECT_EQ(ReadBytesOf(StampPath() + ".1.bak"), "garbage that is no stamp file");
        EXPECT_FALSE(std::filesystem::exists(target)) << "nothing went through the link";
        // Nothing could be read from the garbage, so Cancel saves an empty library: a header with
        // a count of 0.
        EXPECT_EQ(ReadBytes(), Header(0)) << "the library is saved";
    }
}

// A file size limit makes every write past it fail, as a full disk does.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set. By default SIGXFSZ ends the process; ignored,
    // it lets the write fail with an error the dialog can report. The limit covers the whole
    // process, so keep the object's scope small.
    explicit FileSizeLimit(rlim_t bytes) {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard one stays, because a process without privileges
        // could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit first and only then brings the old handler back, so no write can meet the
    // limit with the signal active.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// The delete is confirmed with OK, so the dialog really has a different library to write. The save
// then fails, and the old file must be left byte for byte as it was.
TEST_F(StampsDialog, AFailedSaveLeavesThePreviousFileAndSaysSo) {
    CUAOTextStamp a = TextStamp(L"A");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}});
    const std::string before = ReadBytes();
    CDialogStamp dialog;
    m_scripts.Then([&](HWND hwnd) {
        ::SendMessageW(hwnd, WM_COMMAND, IDC_DELETE, 0);
        ClickItem(hwnd, IDOK);
    });
    {
        // A header is 78 bytes, so a limit of 40 stops the save before the first record. The block
        // ends right after DoModal, which lifts the limit before the results are checked.
        FileSizeLimit full(40); // less than a header
        dialog.DoModal();
    }
    EXPECT_EQ(ReadBytes(), before);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              L"The stamp library could not be saved. The previous library file is unchanged.");
}

} // namespace
