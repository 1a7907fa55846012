// The open-file dialog driven through the real input path: what it lists, how it browses, what it
// accepts, its child dialog and notifications, and the requests it refuses.
#include "platform/comdlg/file/filedlg.h"
#include "platform/comdlg/file/folder_list.h"
#include "platform/present/driver.h"
#include "platform/user/controls.h"
#include "platform/user/testing.h"
#include "tests/comdlg/filedlg_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

using namespace filedlgtest;

// Pairs of label and patterns, each ended by a null. The explicit last \0 and the literal's own
// terminator form the double null that ends the list.
const wchar_t kFilter[] = L"Images\0*.bmp;*.png\0All files\0*.*\0";

// Gives each test a fresh folder with known entries and checks afterwards that the counters are
// back where they started. A dialog or other counted object that outlives its test therefore fails
// that test.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names cover mixed case, a leading dot, no extension, a file outside the image
        // patterns, an empty folder and a filled one. The counts and orders expected in the tests
        // depend on this exact set.
        MakeEntries(m_root, {"b.png", "A.BMP", "c.txt", ".hidden.png", "noext", "Zeta/", "alpha/",
                             "alpha/inner.png", "alpha/deeper/"});
        m_start = present::ReadCounters();
    }
    void TearDown() override {
        // Let queued work finish first, so that cleanup still waiting in the queue is not reported
        // as a leak.
        present::RunUntilIdle();
        EXPECT_EQ(present::ReadCounters(), m_start) << user::DescribeOpenWindows();
    }
    std::wstring Root() const { return Widen(m_root.path().string()); }

    lcctest::TempFolder m_root{"filedlg-test"};
    present::Counters m_start;
};

// One row: the filter index passed in, the listing it must give, and the reason printed on
// failure.
struct ListCase {
    DWORD filterIndex;
    std::vector<std::wstring> expected;
    const char* why;
};

TEST_F(FileDialogTest, ListsFoldersFirstThenTheFilesOfTheChosenType) {
    const ListCase cases[] = {
        {1, {L"alpha", L"Zeta", L"A.BMP", L"b.png"}, "patterns match without case; dot names are hidden"},
        {2, {L"alpha", L"Zeta", L"A.BMP", L"b.png", L"c.txt", L"noext"}, "*.* matches names without a dot"},
        {0, {L"alpha", L"Zeta", L"A.BMP", L"b.png"}, "index 0 takes the first type"},
        {9, {L"alpha", L"Zeta", L"A.BMP", L"b.png"}, "an index past the end takes the first type"},
    };
    for (const ListCase& c : cases) {
        // A new request for each row keeps one run's results from feeding the next.
        OpenRequest request(m_root.path().string(), kFilter);
        request.ofn.nFilterIndex = c.filterIndex;
        std::vector<std::wstring> listed;
        present::ModalScripts scripts;
        // Runs while GetOpenFileNameW is blocked. Its closing Escape is why the call is expected
        // to return FALSE.
        scripts.Then([&](HWND dialog) {
            listed = ListedNames(dialog);
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileNameW(&request.ofn));
        EXPECT_EQ(listed, c.expected) << c.why;
    }
}

TEST_F(FileDialogTest, ChangingTheTypeRelistsAndAnAcceptedFileReportsIt) {
    OpenRequest request(m_root.path().string(), kFilter, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    std::vector<std::wstring> afterChange;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, chx1))) << "OFN_HIDEREADONLY hides the read-only box";
        SetFocus(GetDlgItem(dialog, cmb1));
        // No index was set, so the dialog starts on the images type and one Down selects "All
        // files".
        present::PressKey(VK_DOWN);
        afterChange = ListedNames(dialog);
        TypeNameAndEnter(dialog, L"c.txt");
    });
    ASSERT_TRUE(GetOpenFileNameW(&request.ofn));
    // Two folders plus A.BMP, b.png, c.txt and noext; the dot file stays hidden under *.* too.
    EXPECT_EQ(afterChange.size(), 6u);
    const std::wstring path = Root() + L"/c.txt";
    EXPECT_EQ(std::wstring(request.file), path);
    // Both offsets are character indexes into the returned path. For "/tmp/x/c.txt", 12 characters
    // long, the name starts at 12 - 5 = 7 and the extension, after its dot, at 12 - 3 = 9.
    EXPECT_EQ(request.ofn.nFileOffset, path.size() - 5);
    EXPECT_EQ(request.ofn.nFileExtension, path.size() - 3);
    EXPECT_EQ(std::wstring(request.title), L"c.txt");
    EXPECT_EQ(request.ofn.nFilterIndex, 2u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// One dialog session walks through the ways to change folder. Each step starts from the folder the
// previous one left, so the order matters.
TEST_F(FileDialogTest, BrowsesFoldersByDoubleClickUpTypedNamesAndBackspace) {
    OpenRequest request(m_root.path().string(), kFilter);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        ASSERT_TRUE(ClickEntry(dialog, L"alpha", true));
        EXPECT_EQ(ListedNames(dialog), (std::vector<std::wstring>{L"deeper", L"inner.png"}));
        EXPECT_TRUE(ControlText(dialog, cmb2).ends_with(L"alpha")) << "Look in shows the folder";
        present::Click(GetDlgItem(dialog, ctl1), POINT{4, 4});
        EXPECT_EQ(ListedNames(dialog).front(), L"alpha") << "Up goes back to the folder above";
        // The text is resolved against the folder on show, which is the root again after Up.
        TypeNameAndEnter(dialog, L"alpha/deeper");
        EXPECT_TRUE(ListedNames(dialog).empty()) << "a typed relative folder is entered";
        EXPECT_EQ(ControlText(dialog, edt1), L"") << "and the name box is emptied";
        // Entered from alpha/deeper, where a relative "Zeta" would not exist, so only the full
        // path can lead there.
        TypeNameAndEnter(dialog, Root() + L"/Zeta");
        EXPECT_TRUE(ListedNames(dialog).empty()) << "a typed full path is entered";
        // Focus must be in the list, since Backspace in the name box would edit the text instead.
        SetFocus(GetDlgItem(dialog, lst1));
        present::PressKey(VK_BACK);
        // Back in the root with the images filter: alpha, Zeta, A.BMP and b.png.
        EXPECT_EQ(ListedNames(dialog).size(), 4u) << "Backspace in the list goes up";
        // A single click only selects the folder; the Enter that follows opens it.
        ASSERT_TRUE(ClickEntry(dialog, L"alpha"));
        present::PressKey(VK_RETURN);
        EXPECT_EQ(ListedNames(dialog).size(), 2u) << "Enter on a selected folder opens it";
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameW(&request.ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

// Two scripts for two modal windows: the first drives the dialog, the second answers the message
// box its Enter brings up.
TEST_F(FileDialogTest, AMissingFileIsRefusedWithAMessageAndCancelKeepsTheFilterIndex) {
    OpenRequest request(m_root.path().string(), kFilter, OFN_FILEMUSTEXIST);
    request.ofn.nFilterIndex = 1;
    bool stillOpen = false;
    present::ModalScripts scripts;
    scripts
        .Then([&](HWND dialog) {
            TypeNameAndEnter(dialog, L"nothere.png");
            stillOpen = IsWindowVisible(dialog);
            SetFocus(GetDlgItem(dialog, cmb1));
            // Changes the type to the second one before cancelling, so the index of 1 checked at
            // the end proves the change was dropped.
            present::PressKey(VK_DOWN);
            present::PressKey(VK_ESCAPE);
        })
        .Then([&](HWND box) {
            // Looks for a window by its text, so the test does not depend on the message box's
            // control ids.
            HWND text = present::FindWindowWhere(box, [](HWND w) {
                wchar_t t[256] = {};
                GetWindowTextW(w, t, 256);
                return std::wstring(t).find(L"nothere.png") != std::wstring::npos;
            });
            EXPECT_NE(text, nullptr) << "the message names the file";
            present::PressKey(VK_RETURN);
        });
    EXPECT_FALSE(GetOpenFileNameW(&request.ofn));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(request.ofn.nFilterIndex, 1u) << "a cancelled dialog reports no type change";
    EXPECT_EQ(std::wstring(request.file), L"");
}

// "b" does not exist and OFN_FILEMUSTEXIST is set, so the call can succeed only if the extension
// is added before the existence check. The default extension is given without its dot.
TEST_F(FileDialogTest, TheDefaultExtensionCompletesATypedName) {
    OpenRequest request(m_root.path().string(), kFilter, OFN_FILEMUSTEXIST);
    request.ofn.lpstrDefExt = L"png";
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) { TypeNameAndEnter(dialog, L"b"); });
    ASSERT_TRUE(GetOpenFileNameW(&request.ofn));
    EXPECT_EQ(std::wstring(request.file), Root() + L"/b.png");
}

TEST_F(FileDialogTest, AFolderThatCannotBeReadIsReportedAndTheDialogStays) {
    OpenRequest request(m_root.path().string(), kFilter);
    std::vector<std::wstring> after;
    bool warned = false;
    present::ModalScripts scripts;
    scripts
        .Then([&](HWND dialog) {
            // The folder goes after it was listed, so opening it fails as an unreadable one does.
            std::filesystem::remove_all(m_root / "Zeta");
            // The list still shows the stale entry, so the double-click goes to a folder that no
            // longer exists. The second script closes the warning this raises.
            ASSERT_TRUE(ClickEntry(dialog, L"Zeta", true));
            after = ListedNames(dialog);
            present::PressKey(VK_ESCAPE);
        })
        .Then([&](HWND) {
            warned = true;
            present::PressKey(VK_RETURN);
        });
    EXPECT_FALSE(GetOpenFileNameW(&request.ofn));
    EXPECT_TRUE(warned);
    // alpha in first place means the root listing is still there; a dialog that had moved into the
    // missing folder would not show it.
    EXPECT_EQ(after.front(), L"alpha") << "the dialog still shows the folder it was in";
}

// A child template with one button, and a hook that records what reaches it.
struct HookLog {
    std::vector<UINT> codes;
    // Overwritten at each selection change, so it ends with the answer for the last one.
    std::wstring pathAtSelChange;
    std::wstring folderAtFolderChange;
    // Number of CDN_FILEOK notifications still to be refused.
    int refuseFileOk = 0;
    HWND child = nullptr;
};
// The hook is a plain function and cannot capture the test's local log, so it reaches it here. It
// is used without a null check: set it before opening a dialog with this hook.
HookLog* g_log = nullptr;

const user::DialogItem kChildItems[] = {
    {600, L"Button", L"Extra", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 60, 14},
};

// The hook receives the child window, while the CDM_ messages are answered by the dialog, its
// parent. The buffer size goes in wParam, counted in characters.
std::wstring AskParent(HWND child, UINT message) {
    wchar_t text[MAX_PATH] = {};
    SendMessageW(GetParent(child), message, MAX_PATH, reinterpret_cast<LPARAM>(text));
    return text;
}

// For WM_INITDIALOG, lParam is the OPENFILENAMEW; for WM_NOTIFY it is an OFNOTIFYW. The message
// must be checked before either cast.
UINT_PTR CALLBACK RecordingHook(HWND child, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        g_log->child = child;
        EXPECT_EQ(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData, 77)
            << "WM_INITDIALOG carries the request";
        return TRUE;
    }
    if (msg != WM_NOTIFY)
        return FALSE;
    auto* notify = reinterpret_cast<OFNOTIFYW*>(lParam);
    g_log->codes.push_back(notify->hdr.code);
    if (notify->hdr.code == CDN_SELCHANGE)
        g_log->pathAtSelChange = AskParent(child, CDM_GETFILEPATH);
    if (notify->hdr.code == CDN_FOLDERCHANGE)
        g_log->folderAtFolderChange = AskParent(child, CDM_GETFOLDERPATH);
    // The code is tested first, so the counter drops only on CDN_FILEOK. Starting at 1, the first
    // OK is refused (1 > 0) and the second passes (0 > 0 is false).
    if (notify->hdr.code == CDN_FILEOK && g_log->refuseFileOk-- > 0) {
        // A dialog procedure hands its result back through DWLP_MSGRESULT and returns TRUE to say
        // that it did. The nonzero result is what keeps the dialog open.
        SetWindowLongPtrW(child, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    return FALSE;
}

// Checks the child's placement and keyboard reach, then the order of notifications over one
// session with one refused OK.
TEST_F(FileDialogTest, TheChildSitsBelowTheControlsAndHearsEveryStep) {
    user::DialogTemplate childTemplate;
    childTemplate.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;
    childTemplate.cx = 300;
    childTemplate.cy = 40;
    childTemplate.fontFace = L"MS Sans Serif";
    childTemplate.pointSize = 8;
    childTemplate.items = kChildItems;
    HookLog log;
    log.refuseFileOk = 1;
    g_log = &log;
    // OFN_EXPLORER selects the hook style that receives WM_NOTIFY with CDN_ codes, which
    // RecordingHook depends on.
    OpenRequest request(m_root.path().string(), kFilter,
                        OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE | OFN_EXPLORER);
    // The address of a local goes into the request, so childTemplate has to live until
    // GetOpenFileNameW returns.
    request.ofn.hInstance = reinterpret_cast<HINSTANCE>(&childTemplate);
    request.ofn.lpfnHook = RecordingHook;
    request.ofn.lCustData = 77;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        ASSERT_NE(log.child, nullptr);
        EXPECT_EQ(GetParent(log.child), dialog);
        RECT list, child, client;
        // The rectangle named list is the Cancel button's, used here as the lower edge of the
        // standard controls.
        GetWindowRect(GetDlgItem(dialog, IDCANCEL), &list);
        GetWindowRect(log.child, &child);
        GetClientRect(dialog, &client);
        EXPECT_GE(child.top, list.bottom) << "the child lies below the standard controls";
        POINT corner{child.right, child.bottom};
        // The child's corner is in screen coordinates and has to be converted before it can be
        // compared with the client area.
        ScreenToClient(dialog, &corner);
        EXPECT_EQ(corner.x, client.right) << "the dialog grew to the child's width";
        EXPECT_EQ(corner.y, client.bottom) << "and to hold its height";
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(log.child, 600)));
        SetFocus(GetDlgItem(dialog, edt1));
        int tabs = 0;
        // Stops after 12 Tabs, so an unreachable button fails the check below instead of looping
        // forever.
        while (GetFocus() != GetDlgItem(log.child, 600) && tabs++ < 12)
            present::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), GetDlgItem(log.child, 600)) << "Tab reaches the child's controls";
        // A picture is saved only when the environment variable names a folder; normal runs skip
        // this.
        if (const char* shots = getenv("DOD_SCREENSHOT_DIR"))
            present::SaveWindowPng(dialog, std::string(shots) + "/open-file-dialog.png");
        // A file and then a folder are selected, which gives the two CDN_SELCHANGE entries
        // expected later.
        ASSERT_TRUE(ClickEntry(dialog, L"b.png"));
        EXPECT_EQ(ControlText(dialog, edt1), L"b.png");
        ASSERT_TRUE(ClickEntry(dialog, L"alpha"));
        EXPECT_EQ(ControlText(dialog, edt1), L"") << "selecting a folder empties the name box";
        // Sets the name by message and leaves the list selection alone, so no third CDN_SELCHANGE
        // is expected.
        SendMessageW(dialog, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(L"b.png"));
        present::PressKey(VK_RETURN); // refused once by the hook
        EXPECT_TRUE(IsWindowVisible(dialog));
        present::PressKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameW(&request.ofn));
    // log is local to this test, so the global must not keep pointing at it.
    g_log = nullptr;
    const std::vector<UINT> expected{CDN_INITDONE,  CDN_FOLDERCHANGE, CDN_SELCHANGE,
                                     CDN_SELCHANGE, CDN_FILEOK,       CDN_FILEOK};
    EXPECT_EQ(log.codes, expected);
    EXPECT_EQ(log.folderAtFolderChange, Root());
    EXPECT_EQ(log.pathAtSelChange, L"") << "the last selection was a folder";
    EXPECT_EQ(std::wstring(request.file), Root() + L"/b.png");
}

RECT RectInDialog(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HWND SizeGrip(HWND dialog) {
    return present::FindWindowWhere(dialog, [](HWND w) {
        wchar_t cls[32] = {};
        GetClassNameW(w, cls, 32);
        return std::wstring(cls) == WC_SCROLLBAR && (GetWindowLongW(w, GWL_STYLE) & SBS_SIZEGRIP) &&
               IsWindowVisible(w);
    });
}

SIZE WindowSize(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

TEST_F(FileDialogTest, SizesByItsGripWithTheControlsFollowingAndTheNextDialogStartsThere) {
    user::DialogTemplate childTemplate;
    childTemplate.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;
    childTemplate.cx = 200;
    childTemplate.cy = 30;
    childTemplate.fontFace = L"MS Sans Serif";
    childTemplate.pointSize = 8;
    childTemplate.items = kChildItems;
    HookLog log;
    g_log = &log;
    auto request = [&](DWORD sizing) {
        OpenRequest r(m_root.path().string(), kFilter, OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE | sizing);
        r.ofn.hInstance = reinterpret_cast<HINSTANCE>(&childTemplate);
        r.ofn.lpfnHook = RecordingHook;
        r.ofn.lCustData = 77;
        return r;
    };
    const int ids[] = {lst1, edt1, cmb1, IDOK, IDCANCEL, ctl1, cmb2};
    std::map<int, RECT> before, after;
    RECT childBefore{}, childAfter{};
    SIZE first{}, grown{}, smallest{}, next{};
    {
        OpenRequest sizable = request(OFN_ENABLESIZING);
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            HWND grip = SizeGrip(dialog);
            ASSERT_NE(grip, nullptr);
            first = WindowSize(dialog);
            for (int id : ids)
                before[id] = RectInDialog(dialog, GetDlgItem(dialog, id));
            childBefore = RectInDialog(dialog, log.child);
            present::Drag(grip, POINT{5, 5}, POINT{125, 85});
            grown = WindowSize(dialog);
            for (int id : ids)
                after[id] = RectInDialog(dialog, GetDlgItem(dialog, id));
            childAfter = RectInDialog(dialog, log.child);
            RECT client, gripAt = RectInDialog(dialog, SizeGrip(dialog));
            GetClientRect(dialog, &client);
            EXPECT_EQ(gripAt.right, client.right) << "the grip stays in the corner";
            EXPECT_EQ(gripAt.bottom, client.bottom);
            if (const char* shots = getenv("DOD_SCREENSHOT_DIR"))
                present::SaveWindowPng(dialog, std::string(shots) + "/open-file-dialog-sized.png");
            present::Drag(SizeGrip(dialog), POINT{5, 5}, POINT{-295, -295});
            smallest = WindowSize(dialog);
            present::Drag(SizeGrip(dialog), POINT{5, 5}, POINT{65, 45});
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileNameW(&sizable.ofn));
    }
    EXPECT_EQ(grown.cx - first.cx, 120);
    EXPECT_EQ(grown.cy - first.cy, 80);
    const struct {
        int id;
        int dLeft, dTop, dWidth, dHeight;
    } follows[] = {
        {lst1, 0, 0, 120, 80},     {edt1, 0, 80, 120, 0}, {cmb1, 0, 80, 120, 0}, {IDOK, 120, 80, 0, 0},
        {IDCANCEL, 120, 80, 0, 0}, {ctl1, 120, 0, 0, 0},  {cmb2, 0, 0, 120, 0},
    };
    for (const auto& f : follows) {
        const RECT &b = before[f.id], &a = after[f.id];
        EXPECT_EQ(a.left - b.left, f.dLeft) << f.id;
        EXPECT_EQ(a.top - b.top, f.dTop) << f.id;
        EXPECT_EQ((a.right - a.left) - (b.right - b.left), f.dWidth) << f.id;
        EXPECT_EQ((a.bottom - a.top) - (b.bottom - b.top), f.dHeight) << f.id;
    }
    EXPECT_EQ(childAfter.top - childBefore.top, 80) << "the child's panel moves with the bottom";
    EXPECT_EQ(childAfter.left, childBefore.left);
    EXPECT_EQ(smallest.cx, first.cx) << "never smaller than at the start";
    EXPECT_EQ(smallest.cy, first.cy);
    {
        OpenRequest again = request(OFN_ENABLESIZING);
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            next = WindowSize(dialog);
            present::Drag(SizeGrip(dialog), POINT{5, 5}, POINT{-295, -295}); // leaves no growth behind
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileNameW(&again.ofn));
    }
    EXPECT_EQ(next.cx - first.cx, 60) << "the next dialog starts at the size the last was left";
    EXPECT_EQ(next.cy - first.cy, 40);
    {
        OpenRequest fixed = request(0);
        bool gripped = true;
        LONG style = 0;
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            gripped = SizeGrip(dialog) != nullptr;
            style = GetWindowLongW(dialog, GWL_STYLE);
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileNameW(&fixed.ofn));
        EXPECT_FALSE(gripped) << "a hooked dialog without OFN_ENABLESIZING keeps its size";
        EXPECT_FALSE(style & WS_THICKFRAME);
    }
    g_log = nullptr;
}

// The first column of the combo box's field, left of its button, where anything but the field's
// background shows.
int FirstInkColumn(HWND combo) {
    const gdi::Surface shot = present::CaptureWindow(combo);
    const uint32_t background = shot.At(4, shot.height / 2);
    for (int x = 4; x < shot.width - 20; ++x)
        for (int y = 4; y < shot.height - 4; ++y)
            if (shot.At(x, y) != background)
                return x;
    return -1;
}

TEST_F(FileDialogTest, TheClosedLookInBoxShowsTheFolderAtItsLeftEdgeAtAnyDepth) {
    OpenRequest request(m_root.path().string(), kFilter);
    int atRoot = -1, deep = -1, rootInList = -1, deepInList = -1;
    std::vector<std::wstring> chain;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        HWND combo = GetDlgItem(dialog, cmb2);
        SetFocus(GetDlgItem(dialog, lst1)); // the field is drawn without the focus highlight
        TypeNameAndEnter(dialog, L"/");
        SetFocus(GetDlgItem(dialog, lst1));
        atRoot = FirstInkColumn(combo);
        TypeNameAndEnter(dialog, Root() + L"/alpha/deeper");
        SetFocus(GetDlgItem(dialog, lst1));
        deep = FirstInkColumn(combo);
        for (int i = 0; i < int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); ++i) {
            wchar_t text[MAX_PATH] = {};
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            chain.push_back(text);
        }
        present::Click(combo, POINT{10, 8});
        HWND dropped = present::FindWindowWhere(nullptr, [](HWND w) {
            wchar_t cls[32] = {};
            GetClassNameW(w, cls, 32);
            return std::wstring(cls) == WC_LISTBOX && IsWindowVisible(w);
        });
        ASSERT_NE(dropped, nullptr);
        const int rowHeight = int(SendMessageW(dropped, LB_GETITEMHEIGHT, 0, 0));
        const gdi::Surface list = present::CaptureWindow(dropped);
        auto inkInRow = [&](int row) {
            const uint32_t background = list.At(1, row * rowHeight + 1);
            for (int x = 1; x < list.width; ++x)
                for (int y = row * rowHeight + 1; y < (row + 1) * rowHeight - 1 && y < list.height; ++y)
                    if (list.At(x, y) != background)
                        return x;
            return -1;
        };
        rootInList = inkInRow(0);
        deepInList = inkInRow(int(chain.size()) - 1);
        if (const char* shots = getenv("DOD_SCREENSHOT_DIR"))
            present::SaveWindowPng(dropped, std::string(shots) + "/open-file-dialog-look-in-list.png");
        present::PressKey(VK_ESCAPE);
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileNameW(&request.ofn));
    EXPECT_GT(atRoot, 0);
    EXPECT_EQ(deep, atRoot) << "no indentation in the closed box";
    EXPECT_GT(rootInList, 0);
    EXPECT_GE(deepInList - rootInList, 10 * int(chain.size() - 1) - 2) << "the list indents by depth";
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain.front(), L"/");
    EXPECT_EQ(chain.back(), L"deeper") << "the items are the folders' own names";
    EXPECT_EQ(chain[chain.size() - 2], L"alpha");
}

// These requests fail before a dialog opens, so no modal script is queued. Each row spoils one
// thing in an otherwise complete request and names the expected error.
TEST(FileDialogRequests, RefusesWhatItCannotRun) {
    wchar_t small[4] = {};
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*prepare)(OPENFILENAMEW&, wchar_t* small);
        DWORD error;
    };
    const Case cases[] = {
        {"a wrong structure size", [](OPENFILENAMEW& o, wchar_t*) { o.lStructSize = 12; }, CDERR_STRUCTSIZE},
        {"no file buffer", [](OPENFILENAMEW& o, wchar_t*) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
        {"a template the module lacks",
         [](OPENFILENAMEW& o, wchar_t*) {
             o.Flags |= OFN_ENABLETEMPLATE;
             o.lpTemplateName = MAKEINTRESOURCEW(4321);
         },
         CDERR_FINDRESFAILURE},
    };
    for (const Case& c : cases) {
        OpenRequest request("/");
        c.prepare(request.ofn, small);
        EXPECT_FALSE(GetOpenFileNameW(&request.ofn)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    }
    // A null request has no size to check and reports the same error as a wrong size.
    EXPECT_FALSE(GetOpenFileNameW(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

TEST_F(FileDialogTest, TheBufferMustHoldThePathAndItsTerminator) {
    const std::wstring path = Root() + L"/b.png";
    struct Case {
        size_t chars;
        bool fits;
    } cases[] = {{8, false}, {path.size(), false}, {path.size() + 1, true}};
    for (const Case& c : cases) {
        OpenRequest request(m_root.path().string(), kFilter);
        std::vector<wchar_t> buffer(c.chars + 1, L'#'); // one guard character after the buffer
        buffer[0] = L'\0';
        request.ofn.lpstrFile = buffer.data();
        request.ofn.nMaxFile = DWORD(c.chars);
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) { TypeNameAndEnter(dialog, L"b.png"); });
        EXPECT_EQ(GetOpenFileNameW(&request.ofn), c.fits ? TRUE : FALSE) << c.chars;
        EXPECT_EQ(buffer[c.chars], L'#') << c.chars << ": nothing is written past nMaxFile";
        if (c.fits) {
            EXPECT_EQ(std::wstring(buffer.data()), path);
            EXPECT_EQ(CommDlgExtendedError(), 0u);
        } else {
            EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL)) << c.chars;
            EXPECT_EQ(size_t(buffer[0]), path.size() + 1) << "the size needed, terminator included";
        }
    }
}

TEST_F(FileDialogTest, ATypedWildcardWithAFolderMovesThereAndFilters) {
    MakeEntries(m_root, {"alpha/one.bmp", "alpha/two.png"});
    OpenRequest request(m_root.path().string(), kFilter);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        TypeNameAndEnter(dialog, L"alpha/*.bmp");
        EXPECT_EQ(ListedNames(dialog), (std::vector<std::wstring>{L"deeper", L"one.bmp"}));
        EXPECT_TRUE(ControlText(dialog, cmb2).ends_with(L"alpha"));
        EXPECT_EQ(ControlText(dialog, edt1), L"*.bmp") << "the box keeps the pattern";
        TypeNameAndEnter(dialog, Root() + L"/*.png");
        EXPECT_EQ(ListedNames(dialog), (std::vector<std::wstring>{L"alpha", L"Zeta", L"b.png"}))
            << "a full path with a pattern";
        TypeNameAndEnter(dialog, L"b.png");
    });
    ASSERT_TRUE(GetOpenFileNameW(&request.ofn)) << "a typed pattern is never the file chosen";
    EXPECT_EQ(std::wstring(request.file), Root() + L"/b.png");
}

TEST_F(FileDialogTest, ANameTakenFromTheListIsReturnedAsItIs) {
    const char* const names[] = {" lead.bmp", "trail.bmp ", "back\\slash.bmp", "star*.bmp"};
    for (const char* name : names) {
        MakeEntries(m_root, {name});
        const std::wstring wide = Widen(name);
        std::wstring atSelection;
        OpenRequest request(m_root.path().string(), kFilter, OFN_FILEMUSTEXIST);
        request.ofn.nFilterIndex = 2;
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            EXPECT_TRUE(ClickEntry(dialog, wide)) << name;
            wchar_t path[MAX_PATH] = {};
            SendMessageW(dialog, CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
            atSelection = path;
            present::PressKey(VK_RETURN);
        });
        ASSERT_TRUE(GetOpenFileNameW(&request.ofn)) << name;
        EXPECT_EQ(atSelection, Root() + L"/" + wide) << name;
        EXPECT_EQ(std::wstring(request.file), Root() + L"/" + wide) << name;
    }
}

TEST(FolderPaths, TheParentOfAFolder) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"/", L"/"}, {L"/home", L"/"}, {L"/home/a", L"/home"}, {L"/home/a/b", L"/home/a"}};
    for (const auto& [folder, parent] : cases)
        EXPECT_EQ(comdlg::file::ParentFolder(folder), parent) << folder;
}

TEST(FolderListing, SortsFoldersFirstWithoutCaseAndAPrefixBeforeLongerNames) {
    struct Case {
        std::vector<std::string> made;
        std::vector<std::wstring> listed;
    } cases[] = {
        {{"ab.png.png", "AB", "ab.png"}, {L"AB", L"ab.png", L"ab.png.png"}},
        {{"ab.png", "Ab", "a"}, {L"a", L"Ab", L"ab.png"}},
        {{"b", "B", "a"}, {L"a", L"B", L"b"}},
        {{"zeta/", "Beta", "alpha/"}, {L"alpha", L"zeta", L"Beta"}},
    };
    for (const Case& c : cases) {
        lcctest::TempFolder root("folder-list");
        MakeEntries(root, c.made);
        std::vector<comdlg::file::FolderEntry> entries;
        ASSERT_EQ(comdlg::file::ListFolder(Widen(root.path().string()), nullptr, &entries),
                  comdlg::file::ListResult::Listed);
        std::vector<std::wstring> listed;
        for (const auto& entry : entries)
            listed.push_back(entry.name);
        EXPECT_EQ(listed, c.listed) << c.made.front();
    }
}

// The result is 0 on success, a positive buffer size when the title does not fit, and negative for
// a path without a name. "photo.jpg" has 9 characters, so with room for only 5 the answer is 10,
// counting the terminator.
TEST(FileTitle, IsTheNameAfterEitherSeparator) {
    struct Case {
        const wchar_t* path;
        WORD size;
        short result;
        const wchar_t* title;
    } cases[] = {
        {L"/a/b/photo.jpg", 64, 0, L"photo.jpg"},
        {L"C:\\scans\\page.tif", 64, 0, L"page.tif"},
        {L"name", 64, 0, L"name"},
        {L"/a/photo.jpg", 5, 10, L""},
        {L"", 64, -1, L""},
    };
    for (const Case& c : cases) {
        // Zeroed so that a call which writes nothing leaves an empty string to compare.
        wchar_t title[64] = {};
        EXPECT_EQ(GetFileTitleW(c.path, title, c.size), c.result) << c.path;
        EXPECT_EQ(std::wstring(title), c.title) << c.path;
    }
}

} // namespace
