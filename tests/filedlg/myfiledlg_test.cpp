// The image file dialog as its callers run it and a user drives it: the panel's preview and
// information follow the selection and the check box, thumbnails are cached per folder and reused
// only for the same unchanged file, and the cache's failures switch the preview off.
#include "filedlg/imageheader.h"
#include "filedlg/myfiledlg.h"
#include "frame/module.h"
#include "frame/resource_switch.h"
#include "resources/resource_ids.h"
#include "tests/comdlg/filedlg_driver.h"
#include "tests/filedlg/module_fixture.h"

#include <filesystem>

namespace {

using namespace moduletest;
using filedlgtest::ClickEntry;
using filedlgtest::ListedNames;

// Pairs of label and pattern separated by bars, with a double bar at the end. The first pair
// covers both extensions the tests click.
const wchar_t kFilter[] = L"Images|*.bmp;*.png|All files|*.*||";

// Makes m_strPreviewFile readable for the tests, which compare it with the expected path in the
// cache. An empty string stands for no preview.
class CProbeFileDlg : public CMyFileDlg {
public:
    CProbeFileDlg() : CMyFileDlg(TRUE, L"bmp", nullptr, OFN_HIDEREADONLY, kFilter, nullptr) {}
    std::wstring PreviewFile() const { return std::wstring(m_strPreviewFile); }
};

// Adds three pictures to the scratch home. photo.png and photo.bmp share a stem, so their
// thumbnails compete for one name, and inner.bmp lies in a second folder. Each has its own
// dimensions, so the information text tells which file was read.
class ImageFileDialog : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        std::filesystem::create_directories(m_root / "pics/sub");
        // Written by the BMP writer in spite of its extension: 64 * 48 * 3 = 9216 bytes of pixels
        // plus the headers, which fits the 9 KB the first test expects.
        ASSERT_TRUE(WriteBmp(Native("pics/photo.png"), 64, 48));
        ASSERT_TRUE(WriteBmp(Native("pics/photo.bmp"), 32, 20));
        ASSERT_TRUE(WriteBmp(Native("pics/sub/inner.bmp"), 20, 10));
    }
    // Runs the dialog the way its callers do, with the module's resources, on the folder `pics`.
    INT_PTR Run(CProbeFileDlg& dialog, const std::string& folder = "pics") {
        // Has to outlive DoModal, because lpstrInitialDir holds only a pointer into this string.
        const std::wstring start = Path(folder);
        // Makes the module's handle the current resource handle until Run returns; the destructor
        // puts the previous one back.
        CResourceHandleSwitch resources(g_hAnoSetInstance);
        dialog.m_ofn.lpstrTitle = L"Choose an image";
        // OFN_ENABLETEMPLATE makes the dialog use lpTemplateName, and together with OFN_EXPLORER
        // that template is a child added to the standard dialog, not a replacement for it. The |=
        // keeps the flags the constructor set.
        dialog.m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
        dialog.m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILEPREVIEW);
        dialog.m_ofn.lpstrInitialDir = start.c_str();
        INT_PTR result = dialog.DoModal();
        // Runs after OK and Cancel alike. A check on cached files therefore belongs in a script,
        // while the dialog is still open.
        dialog.ClearAllTmpThm();
        return result;
    }
    // Expects the numbered directory as part of the name: "Thm0/photo.bmp" becomes
    // tmp/LCThm/Thm0/photo.bmp below the scratch root.
    std::wstring Cached(const std::string& name) const { return Path("tmp/LCThm/" + name); }
    static HWND Panel(HWND dialog) { return GetParent(Control(dialog, IDC_PREVIEW_CHECK)); }
    static std::wstring InfoText(HWND dialog) { return TextOf(Control(dialog, IDC_FILE_INFO_TEXT)); }
    static bool Checked(HWND dialog) {
        return SendMessageW(Control(dialog, IDC_PREVIEW_CHECK), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static void ClickCheck(HWND dialog) { present::Click(Control(dialog, IDC_PREVIEW_CHECK), POINT{4, 8}); }
};

// One long session that shows how thumbnails are named. photo.png comes first and takes
// Thm0/photo.bmp; photo.bmp wants the same name and gets photo~1.bmp; inner.bmp belongs to another
// folder and goes to Thm1. Later visits must find the same names again, so the order of the clicks
// matters.
TEST_F(ImageFileDialog, PreviewFollowsTheSelectionTheFoldersAndTheCheckBox) {
    // Has to be in the ini file before the dialog opens, because the check box takes its first
    // state from there.
    SetImportSetting(L"Preview", L"1");
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    // The script is only queued here. It runs inside DoModal with the handle of the open window,
    // which is why it is set up before Run is called and why the checks on the open dialog sit in
    // the lambda.
    scripts.Then([&](HWND hwnd) {
        EXPECT_TRUE(Checked(hwnd)) << "the stored setting checks the box";
        EXPECT_EQ(TextOf(Control(hwnd, IDC_FILE_INFO_GROUP)), L"File Information");
        EXPECT_FALSE(IsWindowVisible(Control(hwnd, IDC_PREVIEW_FRAME)));
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.png"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp"));
        // A companion file lies beside the thumbnail, named after the source file with the last
        // letter replaced by an underscore.
        EXPECT_TRUE(std::filesystem::exists(Cached("Thm0/photo.pn_")));
        // Inches are pixels divided by dpi: 64 / 96 = 0.67 and 48 / 96 = 0.50. The 96 dpi come
        // from WriteBmp's default of 3780 pixels per metre, since 3780 * 0.0254 = 96.01. Only the
        // start of the text is compared; what follows the last comma is left open.
        EXPECT_TRUE(
            InfoText(hwnd).starts_with(L"True Color, 96 dpi, 0.67x0.50 inches (64x48 pixels), 9 KB, "))
            << std::filesystem::path(InfoText(hwnd)).string();
        // Saves a picture of the dialog only when the variable is set; an ordinary run writes
        // none.
        if (const char* shots = getenv("DOD_SCREENSHOT_DIR"))
            present::SaveWindowPng(hwnd, std::string(shots) + "/image-file-dialog.png");

        ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo~1.bmp")) << "another image's name gets a number";
        EXPECT_NE(InfoText(hwnd).find(L"(32x20 pixels)"), std::wstring::npos);
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.png"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp")) << "and each keeps its own";
        EXPECT_NE(InfoText(hwnd).find(L"(64x48 pixels)"), std::wstring::npos);

        ASSERT_TRUE(ClickEntry(hwnd, L"sub"));
        EXPECT_EQ(dialog.PreviewFile(), L"") << "a folder has no preview";
        EXPECT_EQ(InfoText(hwnd), L"");
        // The third argument opens the folder, where the plain click above only selected it.
        ASSERT_TRUE(ClickEntry(hwnd, L"sub", true));
        ASSERT_TRUE(ClickEntry(hwnd, L"inner.bmp"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm1/inner.bmp")) << "a new folder gets the next directory";
        // This click leads from sub back up to pics, as the selection of photo.png below shows.
        present::Click(Control(hwnd, ctl1), POINT{4, 4});
        EXPECT_EQ(filedlgtest::ControlText(hwnd, edt1), L"") << "a folder change clears the name box";
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.png"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp"))
            << "a folder seen before keeps its directory";

        ClickCheck(hwnd);
        EXPECT_EQ(dialog.PreviewFile(), L"");
        EXPECT_EQ(InfoText(hwnd), L"") << "unchecking empties the panel at once";
        ClickCheck(hwnd);
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp"))
            << "checking rebuilds it without a new selection";
        EXPECT_NE(InfoText(hwnd).find(L"(64x48 pixels)"), std::wstring::npos);
        // Return accepts the current selection, so photo.png is the path checked after Run.
        present::PressKey(VK_RETURN);
    });
    ASSERT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), Path("pics/photo.png"));
    EXPECT_EQ(ImportSetting(L"Preview"), L"1");
    EXPECT_FALSE(std::filesystem::exists(CacheRoot())) << "the caller's ClearAllTmpThm deletes the cache";
}

// Two runs on the same ini file. The first checks the box and cancels, so the key stays absent;
// the second therefore opens unchecked again, closes with OK and writes "0".
TEST_F(ImageFileDialog, TheSettingIsStoredOnOkOnly) {
    {
        // The inner block ends this dialog and its scripts before the second pair is set up.
        CProbeFileDlg dialog;
        present::ModalScripts scripts;
        scripts.Then([&](HWND hwnd) {
            EXPECT_FALSE(Checked(hwnd)) << "no stored setting leaves the box unchecked";
            ClickCheck(hwnd);
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Run(dialog), IDCANCEL);
        EXPECT_EQ(ImportSetting(L"Preview"), L"") << "Cancel stores nothing";
    }
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_EQ(dialog.PreviewFile(), L"") << "no preview while the box is unchecked";
        present::PressKey(VK_RETURN);
    });
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(ImportSetting(L"Preview"), L"0");
}

// A cached thumbnail may be reused only while its source is unchanged, so photo.bmp is rewritten
// while the dialog is open. The second half covers a file that opens but cannot be decoded.
TEST_F(ImageFileDialog, AChangedFileGetsANewThumbnailAndABrokenOneNone) {
    SetImportSetting(L"Preview", L"1");
    ASSERT_TRUE(WriteTruncatedPng(Native("pics/broken.png"), 300, 200));
    // Proves that the file does not fail at the header, so the empty preview further down has to
    // come from its pixel data.
    PViz header;
    ASSERT_TRUE(OpenImageHeaderForPreview(Path("pics/broken.png").c_str(), &header))
        << "its header still reads";
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_NE(InfoText(hwnd).find(L"(32x20 pixels)"), std::wstring::npos);
        // The new version differs in length too: 20 rows of 96 bytes make 1920, while 30 rows of
        // 152 bytes make 4560.
        ASSERT_TRUE(WriteBmp(Native("pics/photo.bmp"), 50, 30));
        // Moves the selection away, so that the next click on photo.bmp is a change of selection
        // again.
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.png"));
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_NE(InfoText(hwnd).find(L"(50x30 pixels)"), std::wstring::npos)
            << "the changed file is read again";
        ASSERT_TRUE(ClickEntry(hwnd, L"broken.png"));
        EXPECT_EQ(dialog.PreviewFile(), L"") << "a body that does not decode has no thumbnail";
        EXPECT_EQ(InfoText(hwnd), L"");
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(dialog), IDCANCEL);
}

TEST_F(ImageFileDialog, WithoutACacheRootThePreviewIsOffForTheWholeDialog) {
    // No directory can be created below a regular file, so making the cache root fails whatever
    // rights the user running the test has.
    lcctest::WriteFile(Native("blocker"), "a file where the temporary folder would be");
    // Replaces the folder chosen in SetUp and has to come before the dialog opens. TearDown clears
    // the override.
    kernel::SetTempFolderForTesting(Native("blocker/tmp/"));
    SetImportSetting(L"Preview", L"1");
    CProbeFileDlg dialog;
    std::wstring boxText;
    present::ModalScripts scripts;
    // Scripts are used up in the order in which modal windows ask for them. The message box comes
    // before the file dialog's turn, so its script is queued first.
    scripts
        .Then([&](HWND box) {
            boxText = TextOf(box);
            EXPECT_NE(present::FindByText(
                          box, L"The folder for preview thumbnails cannot be created. The preview is "
                               L"turned off."),
                      nullptr);
            present::PressKey(VK_RETURN);
        })
        .Then([&](HWND hwnd) {
            EXPECT_FALSE(Checked(hwnd));
            EXPECT_FALSE(IsWindowEnabled(Control(hwnd, IDC_PREVIEW_CHECK)));
            ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
            EXPECT_EQ(dialog.PreviewFile(), L"");
            present::PressKey(VK_ESCAPE);
        });
    EXPECT_EQ(Run(dialog), IDCANCEL);
    EXPECT_EQ(boxText, L"DODezOzi") << "the box's title is the application's";
    // Zero means that both windows appeared. Without the message box the file dialog would have
    // used the first script and left the second one waiting.
    EXPECT_EQ(scripts.Pending(), 0u);
}

// Only the second folder's cache fails here. The preview has to go off for that folder and come
// back for the first, whose directory already exists.
TEST_F(ImageFileDialog, AFolderWithoutCacheShowsNothingUntilALaterFolderHasOne) {
    SetImportSetting(L"Preview", L"1");
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    bool warned = false;
    scripts
        .Then([&](HWND hwnd) {
            ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
            // Thm0 was made for pics by the click above, so Thm1 is the next name in line; a
            // regular file of that name stops the directory from being created.
            lcctest::WriteFile(CacheRoot() + "/Thm1", "blocks the next cache directory");
            ASSERT_TRUE(ClickEntry(hwnd, L"sub", true));
            ASSERT_TRUE(ClickEntry(hwnd, L"inner.bmp")); // the error box: next script
            // The click does not return until the error box has closed, so the second script has
            // already set the flag.
            EXPECT_TRUE(warned);
            EXPECT_FALSE(Checked(hwnd));
            EXPECT_FALSE(IsWindowEnabled(Control(hwnd, IDC_PREVIEW_CHECK))) << "disabled, as at start";
            EXPECT_EQ(dialog.PreviewFile(), L"") << "never another folder's cache";
            EXPECT_EQ(InfoText(hwnd), L"");
            // Goes back up to pics, where Thm0 still holds the thumbnail made before the failure.
            present::Click(Control(hwnd, ctl1), POINT{4, 4});
            ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
            EXPECT_TRUE(Checked(hwnd)) << "a folder with a cache brings the preview back";
            EXPECT_TRUE(IsWindowEnabled(Control(hwnd, IDC_PREVIEW_CHECK)));
            EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp"));
            present::PressKey(VK_ESCAPE);
        })
        .Then([&](HWND) {
            warned = true;
            present::PressKey(VK_RETURN);
        });
    EXPECT_EQ(Run(dialog), IDCANCEL);
}

TEST_F(ImageFileDialog, ALongPathIsPreviewedToo) {
    const std::string deep = "pics/" + std::string(60, 'd') + "/" + std::string(60, 'e');
    std::filesystem::create_directories(m_root / deep);
    ASSERT_TRUE(WriteBmp(Native(deep + "/long.bmp"), 16, 16));
    // The part below the scratch root alone has 5 + 60 + 1 + 60 + 9 = 135 characters, so the bound
    // holds wherever that root lies.
    ASSERT_GE(Path(deep + "/long.bmp").size(), 127u);
    SetImportSetting(L"Preview", L"1");
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        ASSERT_TRUE(ClickEntry(hwnd, L"long.bmp"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/long.bmp"));
        EXPECT_NE(InfoText(hwnd).find(L"(16x16 pixels)"), std::wstring::npos);
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(dialog, deep), IDCANCEL);
}

} // namespace
