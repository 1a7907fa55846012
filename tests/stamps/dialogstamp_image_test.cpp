// The stamps dialog's image commands: Add Image through the image stamp editor and its file dialog,
// the name test and the resource handle on every way out, and Modify of an image stamp.
#include "annotation/dialogbmpstamp.h"
#include "annotation/uaopreviewwnd.h"
#include "hostlib/common/lcc.h"
#include "tests/comdlg/filedlg_driver.h"
#include "tests/filedlg/test_images.h"
#include "tests/stamps/dialogstamp_fixture.h"

#include <filesystem>

namespace {

using namespace stampstest;
using moduletest::ClickItem;
using moduletest::ItemText;
using moduletest::TypeInto;
using moduletest::WindowText;

// Fixture in which the current resource handle is the test program's own, m_host, while the
// dialogs under test need the one in m_module. Scripts run in the order the dialogs open: the
// stamps dialog's comes first, then the editor's, then the file dialog's. A click that opens a
// modal dialog returns after that dialog has closed, so a later script runs in the middle of an
// earlier one.
class StampsImageCommands : public StampsDialogTest {
protected:
    void SetUp() override {
        m_env.set("XDG_CACHE_HOME", m_root / "cache"); // the file dialog's thumbnail cache
        StampsDialogTest::SetUp();
        std::filesystem::create_directories(m_root / "pics");
        m_host = ::GetModuleHandleW(nullptr);
        AfxSetResourceHandle(m_host);
    }
    // Undoes SetUp in reverse: the handle goes first, then the base class cleans up.
    void TearDown() override {
        AfxSetResourceHandle(nullptr);
        StampsDialogTest::TearDown();
    }
    // Writes a BMP of the given size into the pics folder that SetUp made and returns its full
    // path. EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns
    // a value.
    std::wstring Picture(const std::string& name, int width, int height) const {
        std::string path = m_root / ("pics/" + name);
        EXPECT_TRUE(imagefiles::WriteBmp(path, width, height));
        return std::filesystem::path(path).wstring();
    }
    // The editor's part of Add Image: Browse, the file typed into the file dialog, then OK.
    void QueueEditorTaking(const std::wstring& picture) {
        // Queue this after the stamps dialog's own script, otherwise the editor's steps would be
        // played on the stamps dialog. Browse returns once the file dialog is done, so OK finds
        // the picture already taken. The path is copied into the second script, which runs long
        // after this call has returned.
        m_scripts
            .Then([this](HWND editor) {
                m_inEditor = AfxGetResourceHandle();
                ClickItem(editor, IDC_BROWSE);
                ClickItem(editor, IDOK);
            })
            .Then([picture](HWND files) { filedlgtest::TypeNameAndEnter(files, picture); });
    }
    HINSTANCE m_host = nullptr;
    // The resource handle seen while the editor was open; it stays null if no editor script ran.
    HINSTANCE m_inEditor = nullptr;
};

// The new stamp takes its name from the file, Approved.bmp giving "Approved", which sorts before
// "Paid". Index 0 is therefore both its place in the list and the expected selection.
TEST_F(StampsImageCommands, AddImageInsertsAPictureItemAndShowsIt) {
    CUAOTextStamp paid = TextStamp(L"PAID");
    WriteLibrary({{STAMP_TYPE_TEXT, L"Paid", &paid}});
    const std::wstring picture = Picture("Approved.bmp", 120, 60);
    CDialogStamp dialog;
    std::vector<std::wstring> names;
    int selected = -1;
    CUAO* shown = nullptr;
    CUAOPreviewWnd* preview = nullptr;
    HINSTANCE afterCommand = nullptr;
    m_scripts.Then([&](HWND hwnd) {
        ClickItem(hwnd, IDC_NEWBITMAP);
        // The editor and its file dialog have closed by now, so this is the handle the command
        // leaves to the host.
        afterCommand = AfxGetResourceHandle();
        names = ListNames(hwnd);
        selected = SelectedIndex(hwnd);
        preview = PreviewOf(hwnd);
        // Compared with null only, as the dialog may be gone by the time it is checked.
        shown = preview->m_pUAO;
        ClickItem(hwnd, IDOK);
    });
    QueueEditorTaking(picture);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_inEditor, m_module) << "the editor and its file dialog find the module's templates";
    EXPECT_EQ(afterCommand, m_host);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Approved", L"Paid"}));
    EXPECT_EQ(selected, 0);
    EXPECT_NE(shown, nullptr);
    std::vector<stamps::StoredStamp> saved = ReadLibrary();
    // Fatal on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].dwType, DWORD(STAMP_TYPE_BMPMASK));
    auto* image = static_cast<CUAOBmpStampWithMask*>(saved[0].pStamp.get());
    // The stamp's rectangle starts at the origin and has the picture's size, one unit for each
    // pixel.
    EXPECT_EQ(image->m_rcPos, CRect(0, 0, 120, 60));
    EXPECT_EQ(std::wstring(image->m_strFile), picture);
}

// The name from the file, "Approved", differs from the stored "approved" in case alone and still
// counts as taken. Neither the list nor the saved file may gain an entry.
TEST_F(StampsImageCommands, AddImageRefusesATakenNameAndGivesTheHostItsHandleBack) {
    CUAOTextStamp approved = TextStamp(L"APPROVED");
    WriteLibrary({{STAMP_TYPE_TEXT, L"approved", &approved}});
    const std::wstring picture = Picture("Approved.bmp", 40, 20);
    CDialogStamp dialog;
    std::vector<std::wstring> names;
    HINSTANCE afterCommand = nullptr;
    m_scripts.Then([&](HWND hwnd) {
        ClickItem(hwnd, IDC_NEWBITMAP);
        afterCommand = AfxGetResourceHandle();
        names = ListNames(hwnd);
        // Leaves through Cancel, after the refused Add Image has returned.
        present::PressKey(VK_ESCAPE);
    });
    QueueEditorTaking(picture);
    dialog.DoModal();
    ASSERT_EQ(Messages().size(), 1u) << "Approved against approved";
    EXPECT_EQ(Messages()[0].text, L"A stamp with this name already exists. Please enter a different name.");
    EXPECT_EQ(afterCommand, m_host) << "the duplicate's way out restores the handle too";
    EXPECT_EQ(names, (std::vector<std::wstring>{L"approved"}));
    EXPECT_EQ(LibraryNames(), (std::vector<std::wstring>{L"approved"}));
}

// "Zz seal" would sort after "Zed", so finding it still at index 0 shows that the item was changed
// where it stood and not removed and inserted again.
TEST_F(StampsImageCommands, ModifyOfAnImageStampRenamesItInPlace) {
    const std::wstring picture = Picture("Seal.bmp", 30, 30);
    CUAOBmpStampWithMask seal = ImageStamp(L"Seal");
    // Modify is enabled for an image stamp only when its source file exists, so the stamp must
    // point at a real picture.
    seal.m_strFile = picture.c_str();
    CUAOTextStamp zed = TextStamp(L"Z");
    WriteLibrary({{STAMP_TYPE_BMPMASK, L"Seal", &seal}, {STAMP_TYPE_TEXT, L"Zed", &zed}});
    CDialogStamp dialog;
    std::wstring caption;
    std::vector<std::wstring> names;
    HINSTANCE afterCommand = nullptr;
    m_scripts
        .Then([&](HWND hwnd) {
            ClickItem(hwnd, IDC_MODIFY);
            afterCommand = AfxGetResourceHandle();
            names = ListNames(hwnd);
            ClickItem(hwnd, IDOK);
        })
        .Then([&](HWND editor) {
            // Runs inside the first script's click on Modify, before that script reads
            // afterCommand.
            m_inEditor = AfxGetResourceHandle();
            caption = WindowText(editor);
            TypeInto(editor, IDC_EDIT_NAME, L"Zz seal");
            ClickItem(editor, IDOK);
        });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, L"Modify Image Stamp");
    EXPECT_EQ(m_inEditor, m_module);
    EXPECT_EQ(afterCommand, m_host);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Zz seal", L"Zed"})) << "kept in place";
    std::vector<stamps::StoredStamp> saved = ReadLibrary();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].dwType, DWORD(STAMP_TYPE_BMPMASK));
    EXPECT_EQ(static_cast<CUAOBmpStampWithMask*>(saved[0].pStamp.get())->m_strName, L"Zz seal");
}

// The mask belongs to the image it was made for: Modify that takes another image file saves an image
// stamp without a mask (still type 2), whatever the old mask's size; Modify that keeps the file keeps it.
TEST_F(StampsImageCommands, ModifyWithANewImageDropsTheOldMask) {
    const std::wstring seal = Picture("Seal.bmp", 30, 30);
    const std::wstring red = Picture("Red.bmp", 120, 60);
    // Both rounds press OK in the editor; they differ only in whether Browse took another picture
    // first.
    for (bool browse : {true, false}) {
        SCOPED_TRACE(browse ? "a new image" : "the same image");
        CUAOBmpStampWithMask stamp = ImageStamp(L"Seal"); // a 6 x 4 mask
        stamp.m_strFile = seal.c_str();
        WriteLibrary({{STAMP_TYPE_BMPMASK, L"Seal", &stamp}});
        CDialogStamp dialog;
        bool previewMasked = !browse;
        m_scripts
            .Then([&](HWND hwnd) {
                ClickItem(hwnd, IDC_MODIFY);
                // Read between Modify and OK, so it tells what the preview shows before anything
                // is saved.
                previewMasked = PreviewOf(hwnd)->m_uaoStampWithMask.m_hMask != nullptr;
                ClickItem(hwnd, IDOK);
            })
            .Then([&](HWND editor) {
                if (browse)
                    ClickItem(editor, IDC_BROWSE);
                ClickItem(editor, IDOK);
            });
        // Without Browse no file dialog opens, and a third script would have no dialog to run on.
        if (browse)
            m_scripts.Then([&](HWND files) { filedlgtest::TypeNameAndEnter(files, red); });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        std::vector<stamps::StoredStamp> saved = ReadLibrary();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].dwType, DWORD(STAMP_TYPE_BMPMASK));
        auto* kept = static_cast<CUAOBmpStampWithMask*>(saved[0].pStamp.get());
        LCCDIBINFO image{};
        LCC_DibInfo(kept->m_hDib, &image);
        // The width tells which picture was saved: 120 is Red.bmp, 30 is Seal.bmp.
        EXPECT_EQ(image.lWidth, browse ? 120 : 30);
        EXPECT_EQ(kept->m_hMask != nullptr, !browse);
        EXPECT_EQ(previewMasked, !browse);
    }
}

// No m_strFile is set on this stamp. The command is sent straight to the dialog, which gets past
// the disabled button, and an edit confirmed in the editor must still change nothing.
TEST_F(StampsImageCommands, ModifyDropsTheEditOfAStampWithoutASourceFile) {
    CUAOBmpStampWithMask seal = ImageStamp(L"Seal");
    WriteLibrary({{STAMP_TYPE_BMPMASK, L"Seal", &seal}});
    const std::string before = ReadBytes();
    CDialogStamp dialog;
    bool modifyEnabled = true;
    m_scripts
        .Then([&](HWND hwnd) {
            modifyEnabled = Enabled(hwnd, IDC_MODIFY);
            ::SendMessageW(hwnd, WM_COMMAND, IDC_MODIFY, 0); // as if the button were pressed regardless
            present::PressKey(VK_ESCAPE);
        })
        .Then([&](HWND editor) {
            TypeInto(editor, IDC_EDIT_NAME, L"Other");
            ClickItem(editor, IDOK);
        });
    dialog.DoModal();
    EXPECT_FALSE(modifyEnabled);
    EXPECT_FALSE(dialog.m_bModified);
    // Cancel rewrites the file, yet whole files can be compared here: WriteLibrary's default first
    // visible index is 0, the same value the list gives on saving.
    EXPECT_EQ(ReadBytes(), before);
}

} // namespace
