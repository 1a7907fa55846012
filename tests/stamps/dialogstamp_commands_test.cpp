// The stamps dialog's commands as a user drives them: Add Text with its name test, Modify, Delete,
// the label edit and the double-click, and Cancel reading the library back after any of them.
#include "annotation/dialogtextstamp.h"
#include "annotation/uaopreviewwnd.h"
#include "tests/stamps/dialogstamp_fixture.h"

#include <functional>

namespace {

using namespace stampstest;
using moduletest::ClickItem;
using moduletest::ItemText;
using moduletest::TypeInto;
using moduletest::WindowText;

using StampsCommands = StampsDialogTest;

// The text stamp editor's part of a command: fills it in and presses OK.
std::function<void(HWND)> EnterTextStamp(const wchar_t* name, const wchar_t* text) {
    // Copies the two pointers, not the texts. The function runs later, when the editor opens, so
    // the strings must live until then; literals do.
    return [=](HWND editor) {
        TypeInto(editor, IDC_EDIT_NAME, name);
        TypeInto(editor, IDC_EDIT_STAMPTEXT, text);
        ClickItem(editor, IDOK);
    };
}

TEST_F(StampsCommands, AddTextPutsTheStampInItsSortedPlaceAndShowsIt) {
    CUAOTextStamp a = TextStamp(L"A"), c = TextStamp(L"C");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"c", &c}});
    CDialogStamp dialog;
    // Filled in by the scripts while the dialog is open, and checked after DoModal, when its
    // controls are gone.
    std::vector<std::wstring> names;
    int selected = -1;
    CString shown;
    bool listFocused = false, stampsEnabledDuringEditor = true;
    HWND stampsDialog = nullptr;
    // Scripts run in the order in which the modal windows open. The second runs inside the first
    // one's ClickItem on IDC_NEWTEXT, while the editor is up, and the first goes on once the
    // editor has closed. Both must be queued before DoModal, which returns only when a script
    // closes the dialog.
    m_scripts
        .Then([&](HWND hwnd) {
            // Stored before the click, because the editor's script needs it while this one is
            // still waiting.
            stampsDialog = hwnd;
            ClickItem(hwnd, IDC_NEWTEXT);
            names = ListNames(hwnd);
            selected = SelectedIndex(hwnd);
            shown = PreviewOf(hwnd)->m_uaoTextStamp.m_strRawText;
            listFocused = ::GetFocus() == ::GetDlgItem(hwnd, IDC_LIST_STAMP);
            ClickItem(hwnd, IDOK);
        })
        .Then([&](HWND editor) {
            stampsEnabledDuringEditor = ::IsWindowEnabled(stampsDialog);
            EnterTextStamp(L"b", L"Bee %d")(editor);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(stampsEnabledDuringEditor) << "the editor opened without a parent still holds the dialog";
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // The new stamp b lands between a and c, at index 1, and is selected there.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(shown, L"Bee %d");
    EXPECT_TRUE(listFocused);
    std::vector<stamps::StoredStamp> saved = ReadLibrary();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1].strName, L"b");
    EXPECT_EQ(saved[1].dwType, DWORD(STAMP_TYPE_TEXT));
    // The cast relies on the record being a text stamp, which the type check just above covers.
    EXPECT_EQ(static_cast<CUAOTextStamp*>(saved[1].pStamp.get())->m_strRawText, L"Bee %d");
}

TEST_F(StampsCommands, AddTextRefusesANameTakenWhateverItsCaseOrSurroundingBlanks) {
    struct Case {
        const wchar_t* name;
        bool refused;
        // Null for a refused name, which is never looked up in the list.
        const wchar_t* listed; // as inserted
    };
    // The comparison ignores case and outer blanks, so "  approved  " collides with "approved". A
    // name that passes is inserted as typed: "Paidx " keeps its blank.
    const Case cases[] = {
        {L"Approved", true, nullptr},
        {L"  approved  ", true, nullptr},
        {L"Paid ", true, nullptr},
        {L"Paidx ", false, L"Paidx "},
    };
    CUAOTextStamp approved = TextStamp(L"APPROVED"), paid = TextStamp(L"PAID");
    // Written once for all rows. Every round ends with Escape, which leaves the library alone, so
    // each row starts from the same two names.
    WriteLibrary({{STAMP_TYPE_TEXT, L"approved", &approved}, {STAMP_TYPE_TEXT, L"Paid", &paid}});
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.name).Str().size());
        Messages().clear();
        CDialogStamp dialog;
        std::vector<std::wstring> names;
        m_scripts
            .Then([&](HWND hwnd) {
                ClickItem(hwnd, IDC_NEWTEXT);
                names = ListNames(hwnd);
                // Closes the stamps dialog itself, as the editor is already gone when ClickItem
                // returns.
                present::PressKey(VK_ESCAPE);
            })
            .Then(EnterTextStamp(c.name, L"text"));
        dialog.DoModal();
        // Two stamps were there before, so an accepted name makes three.
        EXPECT_EQ(names.size(), c.refused ? 2u : 3u);
        if (c.refused) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].text,
                      L"A stamp with this name already exists. Please enter a different name.");
        } else {
            EXPECT_TRUE(Messages().empty());
            EXPECT_NE(std::find(names.begin(), names.end(), c.listed), names.end()) << "inserted untrimmed";
        }
    }
}

TEST_F(StampsCommands, DuplicateMessageHasItsOwnTextWhenTheKeyIsEmpty) {
    // Leaves the message's entry blank, which must bring up a built-in text worded differently
    // from the usual one.
    UseTexts("[DODezOzi]\nIDS_ERR_NAMEEXIST=\n");
    CUAOTextStamp paid = TextStamp(L"PAID");
    WriteLibrary({{STAMP_TYPE_TEXT, L"Paid", &paid}});
    CDialogStamp dialog;
    m_scripts
        .Then([&](HWND hwnd) {
            ClickItem(hwnd, IDC_NEWTEXT);
            present::PressKey(VK_ESCAPE);
        })
        .Then(EnterTextStamp(L"paid", L"text"));
    dialog.DoModal();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, L"The name of new stamp is exist, please input another one.");
}

TEST_F(StampsCommands, ModifyEditsTheStampInPlaceWithTheModulesResources) {
    CUAOTextStamp a = TextStamp(L"A"), m = TextStamp(L"M");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"m", &m}});
    HINSTANCE host = ::GetModuleHandleW(nullptr);
    // Makes the current resource handle differ from the module's, so that the switch for the
    // editor and the return afterwards can both be seen.
    AfxSetResourceHandle(host);
    CDialogStamp dialog;
    std::vector<std::wstring> names;
    int selected = -1;
    CString shown;
    HINSTANCE inEditor = nullptr, afterCommand = nullptr;
    std::wstring editorCaption, editorName;
    m_scripts
        .Then([&](HWND hwnd) {
            // Nothing was clicked in the list first, so the command works on the initial
            // selection, item 0, as the editor's name field confirms.
            ClickItem(hwnd, IDC_MODIFY);
            afterCommand = AfxGetResourceHandle();
            names = ListNames(hwnd);
            selected = SelectedIndex(hwnd);
            shown = PreviewOf(hwnd)->m_uaoTextStamp.m_strRawText;
            ClickItem(hwnd, IDOK);
        })
        .Then([&](HWND editor) {
            inEditor = AfxGetResourceHandle();
            editorCaption = WindowText(editor);
            editorName = ItemText(editor, IDC_EDIT_NAME);
            // "zz" would sort after "m", so finding it still at index 0 shows that Modify does not
            // sort again, unlike Add Text.
            EnterTextStamp(L"zz", L"Zed")(editor);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(inEditor, m_module) << "the editor runs with the module's resources";
    EXPECT_EQ(afterCommand, host) << "and the host's handle comes back";
    EXPECT_EQ(editorCaption, L"Modify Text Stamp");
    EXPECT_EQ(editorName, L"a");
    EXPECT_EQ(names, (std::vector<std::wstring>{L"zz", L"m"})) << "a modified item keeps its place";
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(shown, L"Zed");
    std::vector<stamps::StoredStamp> saved = ReadLibrary();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].strName, L"zz");
    EXPECT_EQ(static_cast<CUAOTextStamp*>(saved[0].pStamp.get())->m_strRawText, L"Zed");
    // The handle is global state and would otherwise carry over into later tests.
    AfxSetResourceHandle(nullptr);
}

// Only Add Text tests names. After Modify the library may hold two stamps called "m", so a name
// cannot serve as a unique key.
TEST_F(StampsCommands, ModifyMayGiveAStampAnotherStampsName) {
    CUAOTextStamp a = TextStamp(L"A"), m = TextStamp(L"M");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"m", &m}});
    CDialogStamp dialog;
    m_scripts
        .Then([&](HWND hwnd) {
            ClickItem(hwnd, IDC_MODIFY);
            ClickItem(hwnd, IDOK);
        })
        .Then(EnterTextStamp(L"m", L"Also M"));
    dialog.DoModal();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(LibraryNames(), (std::vector<std::wstring>{L"m", L"m"}));
}

struct DeleteCase {
    const char* story;
    // Each index refers to the list as it stands at that moment, so {0, 0, 0} empties a list of
    // three.
    std::vector<int> clicks; // items selected and deleted, in turn
    std::vector<std::wstring> left;
    int selected;
};

TEST_F(StampsCommands, DeleteSelectsTheItemThatTookItsPlace) {
    // Deleting index 1 of a, b, c moves c to index 1, which is then selected. Deleting index 2
    // leaves nothing in that place, so the selection falls back to index 1. An empty list has no
    // selection, hence -1.
    const DeleteCase cases[] = {
        {"the last of three", {2}, {L"a", L"b"}, 1},
        {"the middle one", {1}, {L"a", L"c"}, 1},
        {"every one", {0, 0, 0}, {}, -1},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.story);
        CUAOTextStamp a = TextStamp(L"A"), b = TextStamp(L"B"), cc = TextStamp(L"C");
        WriteLibrary(
            {{STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"b", &b}, {STAMP_TYPE_TEXT, L"c", &cc}});
        CDialogStamp dialog;
        std::vector<std::wstring> names;
        // Neither an index nor the -1 of an empty selection, so a script that never ran cannot
        // pass.
        int selected = -2;
        bool modify = true, remove = true;
        CUAO* shown = nullptr;
        m_scripts.Then([&](HWND hwnd) {
            for (int item : c.clicks) {
                ClickListItem(hwnd, item);
                ClickItem(hwnd, IDC_DELETE);
            }
            names = ListNames(hwnd);
            selected = SelectedIndex(hwnd);
            modify = Enabled(hwnd, IDC_MODIFY);
            remove = Enabled(hwnd, IDC_DELETE);
            // Later only compared with null and never followed, because the stamp may be gone once
            // the dialog has closed.
            shown = PreviewOf(hwnd)->m_pUAO;
            ClickItem(hwnd, IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(names, c.left);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(modify, !c.left.empty());
        EXPECT_EQ(remove, !c.left.empty());
        EXPECT_EQ(shown != nullptr, !c.left.empty()) << "an emptied list leaves the preview empty";
        // The dialog was closed with OK, so the deletions must have reached the saved library as
        // well.
        EXPECT_EQ(LibraryNames(), c.left);
    }
}

TEST_F(StampsCommands, DeletingAStampThePreviewShowsByPointerClearsItFirst) {
    CUAOBmpStamp plain = PlainImageStamp();
    plain.m_rcPos = CRect(0, 0, 6, 4);
    WriteLibrary({{STAMP_TYPE_BMP, L"plain", &plain}});
    CDialogStamp dialog;
    CUAO* before = nullptr;
    // Starts as a pointer that is not null, so the null expected at the end must have been read
    // from the preview. It is never followed.
    CUAO* after = reinterpret_cast<CUAO*>(1);
    m_scripts.Then([&](HWND hwnd) {
        before = PreviewOf(hwnd)->m_pUAO;
        ClickItem(hwnd, IDC_DELETE);
        ::InvalidateRect(::GetDlgItem(hwnd, IDC_STAMP_PREVIEW), nullptr, TRUE);
        // Makes the preview repaint after the deletion, when a pointer kept to the deleted stamp
        // would be used for drawing.
        present::RunUntilIdle();
        after = PreviewOf(hwnd)->m_pUAO;
        ClickItem(hwnd, IDOK);
    });
    dialog.DoModal();
    EXPECT_NE(before, nullptr) << "shown through the list's own object";
    EXPECT_EQ(after, nullptr);
}

// Every command that changes the list makes Cancel read the library back before it is saved.
struct CancelCase {
    const char* story;
    std::function<void(HWND)> command;
    // Scripts for the windows the command itself opens; empty when it opens none.
    std::vector<std::function<void(HWND)>> nested;
};

TEST_F(StampsCommands, CancelAfterAnyCommandKeepsTheLibraryAsItWas) {
    // Sends the notification a list control gives when a label edit ends, renaming item 0.
    // SendMessageW returns only after the dialog has handled it, so the local text buffer lives
    // long enough.
    auto endLabelEdit = [](HWND hwnd) {
        NMLVDISPINFOW info{};
        info.hdr.hwndFrom = ::GetDlgItem(hwnd, IDC_LIST_STAMP);
        info.hdr.idFrom = IDC_LIST_STAMP;
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.iItem = 0;
        wchar_t text[] = L"renamed";
        info.item.pszText = text;
        ::SendMessageW(hwnd, WM_NOTIFY, IDC_LIST_STAMP, reinterpret_cast<LPARAM>(&info));
    };
    const CancelCase cases[] = {
        {"Add Text", [](HWND hwnd) { ClickItem(hwnd, IDC_NEWTEXT); }, {EnterTextStamp(L"new", L"New")}},
        {"Modify", [](HWND hwnd) { ClickItem(hwnd, IDC_MODIFY); }, {EnterTextStamp(L"changed", L"Changed")}},
        {"Delete", [](HWND hwnd) { ClickItem(hwnd, IDC_DELETE); }, {}},
        {"a label edit from outside", endLabelEdit, {}},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.story);
        CUAOTextStamp a = TextStamp(L"A"), b = TextStamp(L"B");
        WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"b", &b}});
        // The raw bytes are kept, so a library rewritten with the same names but other content
        // would still be noticed.
        const std::string before = ReadBytes();
        CDialogStamp dialog;
        std::vector<std::wstring> changed;
        m_scripts.Then([&](HWND hwnd) {
            c.command(hwnd);
            changed = ListNames(hwnd);
            present::PressKey(VK_ESCAPE);
        });
        // Queued after the dialog's own script, because the windows they serve open later, and
        // before DoModal, which starts the run.
        for (const auto& script : c.nested)
            m_scripts.Then(script);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_NE(changed, (std::vector<std::wstring>{L"a", L"b"})) << "the command changed the list";
        // Cancel does not reset the flag, so it still tells that a command changed the list.
        EXPECT_TRUE(dialog.m_bModified);
        EXPECT_EQ(ReadBytes(), before);
    }
}

TEST_F(StampsCommands, LabelEditRenamesWithoutANameTestAndACancelledEditDoesNothing) {
    CUAOTextStamp a = TextStamp(L"A"), b = TextStamp(L"B");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}, {STAMP_TYPE_TEXT, L"b", &b}});
    CDialogStamp dialog;
    BOOL modifiedAfterCancelledEdit = TRUE;
    m_scripts.Then([&](HWND hwnd) {
        // Zeroed, so pszText is null, which is how a list control reports that the edit was
        // cancelled. The same structure is sent again below with a text in it.
        NMLVDISPINFOW info{};
        info.hdr.hwndFrom = ::GetDlgItem(hwnd, IDC_LIST_STAMP);
        info.hdr.idFrom = IDC_LIST_STAMP;
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.iItem = 1;
        ::SendMessageW(hwnd, WM_NOTIFY, IDC_LIST_STAMP, reinterpret_cast<LPARAM>(&info));
        // Read between the two notifications, since the second one is a real rename.
        modifiedAfterCancelledEdit = dialog.m_bModified;
        // Differs from the other stamp's name "a" only in case, which Add Text would refuse.
        wchar_t text[] = L"A";
        info.item.pszText = text;
        ::SendMessageW(hwnd, WM_NOTIFY, IDC_LIST_STAMP, reinterpret_cast<LPARAM>(&info));
        ClickItem(hwnd, IDOK);
    });
    dialog.DoModal();
    EXPECT_FALSE(modifiedAfterCancelledEdit);
    EXPECT_TRUE(Messages().empty()) << "no name test";
    EXPECT_EQ(LibraryNames(), (std::vector<std::wstring>{L"a", L"A"}));
}

TEST_F(StampsCommands, DoubleClickOpensNoEditor) {
    CUAOTextStamp a = TextStamp(L"A");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}});
    CDialogStamp dialog;
    m_scripts.Then([&](HWND hwnd) {
        CListCtrl* list = ListOf(hwnd);
        // In the list's own client coordinates, which is why the double-click is sent to the list
        // and not to the dialog.
        CRect r;
        list->GetItemRect(0, &r, LVIR_LABEL);
        present::DoubleClick(list->m_hWnd, r.CenterPoint());
        // Closes the stamps dialog, which must be the only one open at this point.
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.m_bModified);
}

TEST_F(StampsCommands, AnEditorCancelledChangesNothing) {
    CUAOTextStamp a = TextStamp(L"A");
    WriteLibrary({{STAMP_TYPE_TEXT, L"a", &a}});
    CDialogStamp dialog;
    // The first script opens two editors in turn, so the second script serves Add Text and the
    // third Modify. The third types a name before Escape, to show that entered text is dropped.
    // The dialog then closes with OK, so the unchanged library is not owed to Cancel.
    m_scripts
        .Then([&](HWND hwnd) {
            ClickItem(hwnd, IDC_NEWTEXT);
            ClickItem(hwnd, IDC_MODIFY);
            ClickItem(hwnd, IDOK);
        })
        .Then([](HWND) { present::PressKey(VK_ESCAPE); })
        .Then([](HWND editor) {
            TypeInto(editor, IDC_EDIT_NAME, L"other");
            present::PressKey(VK_ESCAPE);
        });
    dialog.DoModal();
    EXPECT_FALSE(dialog.m_bModified);
    EXPECT_EQ(LibraryNames(), (std::vector<std::wstring>{L"a"}));
}

} // namespace
