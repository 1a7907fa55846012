// The file dialog in save mode, driven through the real input path: its look, the name it gives
// back (default extension by type), the question before replacing a file, and what it refuses.
#include "platform/comdlg/file/filedlg.h"
#include "platform/present/driver.h"
#include "platform/user/controls.h"
#include "platform/user/testing.h"
#include "tests/comdlg/filedlg_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace filedlgtest;

// Opens the save dialog on a temporary folder with known entries, then types names, clicks entries
// and answers message boxes through queued scripts. The blocking call runs those scripts, and the
// test afterwards checks the returned path, the captured texts and the files on disk. A script for
// a message box runs nested inside the dialog script whose action raised it. The filter's pairs
// are numbered from 1 in nFilterIndex, and the literal's own terminator supplies the second null
// that ends the list.
const wchar_t kFilter[] = L"Pages\0*.dpg\0PNG images\0*.png\0All files\0*.*\0";

class SaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A trailing slash asks for a folder. The entries cover a match for each type, a name
        // without an extension and a file one level down.
        MakeEntries(m_root, {"b.png", "old.dpg", "noext", "alpha/", "alpha/inner.dpg"});
        m_start = present::ReadCounters();
    }
    void TearDown() override {
        present::RunUntilIdle();
        EXPECT_EQ(present::ReadCounters(), m_start) << user::DescribeOpenWindows();
    }
    std::wstring Root() const { return Widen(m_root.path().string()); }

    lcctest::TempFolder m_root{"savedlg-test"};
    present::Counters m_start;
};

// The text of every window in the box, so a case can ask what it says.
std::wstring TextIn(HWND box) {
    std::wstring all;
    // The callback returns false for every window, so the search never stops early and visits them
    // all.
    present::FindWindowWhere(box, [&](HWND w) {
        wchar_t t[1024] = {};
        GetWindowTextW(w, t, 1024);
        all += t;
        all += L'\n';
        return false;
    });
    return all;
}

void Answer(HWND box, int button) {
    HWND item = present::FindById(box, button);
    // Fails here when the box lacks that button, before a null window can be clicked.
    ASSERT_NE(item, nullptr);
    present::Click(item, present::ClientCenter(item));
}

TEST_F(SaveDialogTest, LooksLikeASaveDialogAndStartsInTheInitialFolder) {
    OpenRequest request(m_root.path().string(), kFilter, OFN_OVERWRITEPROMPT);
    wcscpy(request.file, L"draft");
    std::wstring caption, button, names;
    // Starts true so that a script that never ran cannot pass for a hidden box.
    bool readOnlyShown = true;
    std::vector<std::wstring> listed;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        wchar_t text[64] = {};
        GetWindowTextW(dialog, text, 64);
        caption = text;
        button = ControlText(dialog, IDOK);
        names = ControlText(dialog, edt1);
        readOnlyShown = IsWindowVisible(GetDlgItem(dialog, chx1));
        listed = ListedNames(dialog);
        // The picture is written only when the variable names a folder; the checks do not depend
        // on it.
        if (const char* shots = getenv("DOD_SCREENSHOT_DIR"))
            present::SaveWindowPng(dialog, std::string(shots) + "/save-file-dialog.png");
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(GetSaveFileNameW(&request.ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(caption, L"Save As");
    EXPECT_EQ(button, L"&Save");
    EXPECT_EQ(names, L"draft") << "lpstrFile's name is offered";
    EXPECT_FALSE(readOnlyShown) << "a save dialog has no read-only box, even without OFN_HIDEREADONLY";
    // The first type, *.dpg, filters out b.png and noext. Folders are listed whatever the type,
    // and alpha/inner.dpg lies a level below.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"alpha", L"old.dpg"})) << "lpstrInitialDir, first type";
}

struct NameCase {
    const char* why;
    DWORD filterIndex;
    // Null turns off the adding of extensions altogether, even when the chosen type has one of its
    // own.
    LPCWSTR defExt;
    std::wstring typed;
    std::wstring expected; // under the root
};

TEST_F(SaveDialogTest, ATypedNameGainsTheExtensionOfTheTypeOrTheDefault) {
    // With type 2 the name page becomes page.png although lpstrDefExt says dpg. Type 3, *.*, has
    // no extension to give, so lpstrDefExt decides and the result is page.dpg.
    const NameCase cases[] = {
        {"the first type's extension", 1, L"dpg", L"page", L"/page.dpg"},
        {"the chosen type's extension", 2, L"dpg", L"page", L"/page.png"},
        {"a type of every file gives lpstrDefExt", 3, L"dpg", L"page", L"/page.dpg"},
        {"without lpstrDefExt nothing is added", 2, nullptr, L"page", L"/page"},
        {"a typed extension is kept", 1, L"dpg", L"page.txt", L"/page.txt"},
        {"a name in a folder below", 1, L"dpg", L"alpha/next", L"/alpha/next.dpg"},
        {"an existing file without extension is that file", 1, L"dpg", L"noext", L"/noext"},
    };
    for (const NameCase& c : cases) {
        // No overwrite flag is passed, so the case that names the existing noext finishes without
        // a question.
        OpenRequest request(m_root.path().string(), kFilter);
        request.ofn.nFilterIndex = c.filterIndex;
        request.ofn.lpstrDefExt = c.defExt;
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) { TypeNameAndEnter(dialog, c.typed); });
        ASSERT_TRUE(GetSaveFileNameW(&request.ofn)) << c.why;
        EXPECT_EQ(std::wstring(request.file), Root() + c.expected) << c.why;
        EXPECT_EQ(request.ofn.nFilterIndex, c.filterIndex) << c.why;
    }
}

TEST_F(SaveDialogTest, ReplacingAFileAsksFirstAndNoKeepsTheDialogOpen) {
    OpenRequest request(m_root.path().string(), kFilter, OFN_OVERWRITEPROMPT);
    request.ofn.lpstrDefExt = L"dpg";
    std::wstring question;
    int questions = 0;
    present::ModalScripts scripts;
    scripts
        .Then([&](HWND dialog) {
            ASSERT_TRUE(ClickEntry(dialog, L"old.dpg"));
            // Returns only after the second callback has answered No, so the visibility check
            // below sees the state after the question.
            present::PressKey(VK_RETURN); // answered No
            EXPECT_TRUE(IsWindowVisible(dialog)) << "No keeps the dialog open";
            // Passing true makes the click accept the entry by itself, without Return, which
            // raises the question a second time.
            ASSERT_TRUE(ClickEntry(dialog, L"old.dpg", true)); // answered Yes
        })
        .Then([&](HWND box) {
            question = TextIn(box);
            ++questions;
            Answer(box, IDNO);
        })
        .Then([&](HWND box) {
            ++questions;
            Answer(box, IDYES);
        });
    ASSERT_TRUE(GetSaveFileNameW(&request.ofn));
    EXPECT_EQ(questions, 2);
    EXPECT_NE(question.find(L"old.dpg already exists"), std::wstring::npos) << question;
    EXPECT_EQ(std::wstring(request.file), Root() + L"/old.dpg");
    // The file still has the one byte it was created with, although Yes was answered.
    EXPECT_EQ(std::filesystem::file_size(m_root / "old.dpg"), 1u) << "the dialog itself writes nothing";
}

TEST_F(SaveDialogTest, WithoutOverwritePromptAnExistingFileIsTakenAtOnce) {
    OpenRequest request(m_root.path().string(), kFilter);
    // Type 2 is PNG, so the typed name already carries the type's extension.
    request.ofn.nFilterIndex = 2;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) { TypeNameAndEnter(dialog, L"b.png"); });
    ASSERT_TRUE(GetSaveFileNameW(&request.ofn));
    EXPECT_EQ(std::wstring(request.file), Root() + L"/b.png");
}

TEST_F(SaveDialogTest, RefusesAMissingFolderAFolderAndAReadOnlyFile) {
    // Removing write permission from the file does not stop the cleanup, because deleting an entry
    // depends on the permissions of its folder.
    std::filesystem::permissions(m_root / "b.png", std::filesystem::perms::owner_read);
    struct Case {
        std::wstring typed;
        const wchar_t* says;
    } cases[] = {
        {L"nowhere/page.dpg", L"path does not exist"},
        {L"nowhere/*.dpg", L"path does not exist"},
        {L"b.png", L"read-only"},
    };
    for (const Case& c : cases) {
        // The overwrite prompt is on and b.png exists, yet the only box scripted must speak of
        // read-only: the refusal comes in place of the question.
        OpenRequest request(m_root.path().string(), kFilter, OFN_OVERWRITEPROMPT);
        std::wstring said;
        bool stillOpen = false;
        present::ModalScripts scripts;
        scripts
            .Then([&](HWND dialog) {
                TypeNameAndEnter(dialog, c.typed);
                // Read after the message box has been answered, so it tells whether the dialog
                // outlived the refusal.
                stillOpen = IsWindowVisible(dialog);
                // Cancels the dialog that stayed open, which is why the call returns false in each
                // case.
                present::PressKey(VK_ESCAPE);
            })
            .Then([&](HWND box) {
                said = TextIn(box);
                present::PressKey(VK_RETURN);
            });
        EXPECT_FALSE(GetSaveFileNameW(&request.ofn)) << c.typed;
        EXPECT_TRUE(stillOpen) << c.typed;
        EXPECT_NE(said.find(c.says), std::wstring::npos) << c.typed << ": " << said;
    }
}

} // namespace
