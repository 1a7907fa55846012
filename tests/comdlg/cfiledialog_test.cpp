// CFileDialog: the framework's filter form, its window on the child with a message map, the
// notifications as virtual members, and the path getters while the dialog runs and after it.
#include "platform/comdlg/file/cfiledialog.h"
#include "platform/present/driver.h"
#include "tests/comdlg/filedlg_driver.h"

#include <gtest/gtest.h>

namespace {

using namespace filedlgtest;

// Id 700 ties three places together: this button, the ON_BN_CLICKED entry and the click sent by
// the test script.
const user::DialogItem kItems[] = {
    {700, L"Button", L"Count", WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 60, 14},
};

// Each override appends one word to events, so a single vector comparison checks both which
// notifications arrived and in what order. The path getters are called inside the notifications,
// which proves they answer while the dialog is still open.
class CRecordingFileDialog : public CFileDialog {
public:
    // OFN_ENABLETEMPLATEHANDLE makes hInstance carry the child template itself instead of a
    // module, hence the casts. Only the pointer is stored here, so the template must outlive
    // DoModal.
    CRecordingFileDialog(LPCWSTR filter, const user::DialogTemplate* child)
        : CFileDialog(TRUE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter) {
        m_ofn.Flags |= OFN_ENABLETEMPLATEHANDLE;
        m_ofn.hInstance = reinterpret_cast<HINSTANCE>(const_cast<user::DialogTemplate*>(child));
    }
    std::vector<std::string> events;
    std::vector<std::wstring> paths, names, folders;
    int clicks = 0;
    // How many OK attempts are still to be turned down; set it before DoModal.
    int refusals = 0;

protected:
    void OnInitDone() override { events.push_back("init"); }
    void OnFolderChange() override {
        events.push_back("folder");
        folders.push_back(std::wstring(GetFolderPath()));
    }
    void OnFileNameChange() override {
        events.push_back("selection");
        paths.push_back(std::wstring(GetPathName()));
        names.push_back(std::wstring(GetFileName()));
    }
    void OnTypeChange() override { events.push_back("type"); }
    // A nonzero return keeps the dialog open. With refusals at 1 the first call tests 1 > 0 and
    // refuses, and the second tests 0 > 0 and accepts.
    BOOL OnFileNameOK() override {
        events.push_back("ok");
        return refusals-- > 0;
    }
    void OnCount() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(CRecordingFileDialog, CFileDialog)
    ON_BN_CLICKED(700, OnCount)
END_MESSAGE_MAP()
// clang-format on

user::DialogTemplate ChildTemplate() {
    user::DialogTemplate t;
    // WS_CHILD lets the template live inside the dialog, and DS_CONTROL lets the keyboard move
    // into its controls. DS_SETFONT goes with the face and point size set below.
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;
    t.cx = 200;
    t.cy = 30;
    t.fontFace = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = kItems;
    return t;
}

TEST(CFileDialog, RunsOnItsChildAndReportsTheSelectionAsTheUserMakesIt) {
    lcctest::TempFolder root("cfiledialog-test");
    // readme.md matches only the second filter, so its absence from the first listing shows that
    // *.txt was applied.
    MakeEntries(root, {"notes.txt", "readme.md", "sub/"});
    const std::wstring folder = Widen(root.path().string());
    const user::DialogTemplate child = ChildTemplate();
    // Read before the dialog object exists and compared after the inner scope has destroyed it, so
    // anything left behind shows as a difference.
    const present::Counters start = present::ReadCounters();
    {
        CRecordingFileDialog dialog(L"Text files|*.txt|All files|*.*|", &child);
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
        dialog.refusals = 1;
        std::vector<std::wstring> listed;
        present::ModalScripts scripts;
        // DoModal blocks until the dialog closes, so the user's steps are queued beforehand and
        // run while it is open.
        scripts.Then([&](HWND hwnd) {
            EXPECT_EQ(::GetParent(dialog.m_hWnd), hwnd) << "the object's window is the child";
            listed = ListedNames(hwnd);
            present::Click(::GetDlgItem(dialog.m_hWnd, 700), POINT{3, 3});
            ASSERT_TRUE(ClickEntry(hwnd, L"notes.txt"));
            // With the type box focused, Down moves from the first filter to the second. That
            // causes the "type" event and the final filter index of 2.
            SetFocus(::GetDlgItem(hwnd, cmb1));
            present::PressKey(VK_DOWN);
            present::PressKey(VK_RETURN); // refused by OnFileNameOK
            present::PressKey(VK_RETURN);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(listed, (std::vector<std::wstring>{L"sub", L"notes.txt"}))
            << "the filter's '|' form is read";
        EXPECT_EQ(dialog.clicks, 1) << "the child's controls reach the message map";
        // The single refusal accounts for the two "ok" entries. Changing the type adds neither a
        // "folder" nor a "selection" entry.
        const std::vector<std::string> expected{"init", "folder", "selection", "type", "ok", "ok"};
        EXPECT_EQ(dialog.events, expected);
        EXPECT_EQ(dialog.folders, std::vector<std::wstring>{folder});
        EXPECT_EQ(dialog.paths, std::vector<std::wstring>{folder + L"/notes.txt"});
        EXPECT_EQ(dialog.names, std::vector<std::wstring>{L"notes.txt"});
        // From here on the window is gone, so the getters have to answer from the stored result.
        EXPECT_EQ(std::wstring(dialog.GetPathName()), folder + L"/notes.txt");
        EXPECT_EQ(std::wstring(dialog.GetFileName()), L"notes.txt");
        EXPECT_EQ(std::wstring(dialog.GetFileTitle()), L"notes");
        EXPECT_EQ(std::wstring(dialog.GetFileExt()), L"txt");
        EXPECT_EQ(std::wstring(dialog.GetFolderPath()), folder);
        EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
    // Pending messages and the framework's temporary maps are cleared first, otherwise they could
    // count as leftovers in the comparison.
    present::RunUntilIdle();
    AfxDeleteTempMaps();
    EXPECT_EQ(present::ReadCounters(), start);
}

TEST(CFileDialog, CancelLeavesThePathEmpty) {
    lcctest::TempFolder root("cfiledialog-test");
    const std::wstring folder = Widen(root.path().string());
    const user::DialogTemplate child = ChildTemplate();
    CRecordingFileDialog dialog(L"All files|*.*|", &child);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    present::ModalScripts scripts;
    scripts.Then([&](HWND) { present::PressKey(VK_ESCAPE); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), L"");
    // Opening alone gives "init" and "folder"; Escape adds no "ok", so OnFileNameOK is not asked
    // about a cancel.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "folder"}));
}

} // namespace
