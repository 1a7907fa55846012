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

#include "platform/kernel/text/textcodec.h"
#include "tests/support/fifo_feeder.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace moduletest;
using filedlgtest::ClickEntry;
using filedlgtest::ListedNames;

// Pairs of label and patterns separated by bars, closed by a double bar. The first pair is the one
// in force at the start, so the tests see *.bmp and *.png files.
const wchar_t kFilter[] = L"Images|*.bmp;*.png|All files|*.*||";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a comparison
// with known contents also fails when the file is gone.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the protected preview file readable while the dialog runs; an empty name means that the
// panel shows no preview.
class CProbeFileDlg : public CMyFileDlg {
public:
    CProbeFileDlg() : CMyFileDlg(TRUE, L"bmp", nullptr, OFN_HIDEREADONLY, kFilter, nullptr) {}
    std::wstring PreviewFile() const { return std::wstring(m_strPreviewFile); }
};

// Provides a folder with two images of the same stem and a subfolder with a third. Tests queue
// scripts in present::ModalScripts and then call Run, which blocks in DoModal while the scripts
// act on the open dialog. A script has to close the window it was given, or Run does not return.
class ImageFileDialog : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        std::filesystem::create_directories(m_root / "pics/sub");
        // Both names give the thumbnail name photo.bmp, which sets up the collision the numbered
        // names resolve. The png is written as a BMP too, so the file's contents and not its
        // extension have to decide how it is read.
        ASSERT_TRUE(WriteBmp(Native("pics/photo.png"), 64, 48));
        ASSERT_TRUE(WriteBmp(Native("pics/photo.bmp"), 32, 20));
        ASSERT_TRUE(WriteBmp(Native("pics/sub/inner.bmp"), 20, 10));
    }
    // Runs the dialog the way its callers do, with the module's resources, on the folder `pics`.
    INT_PTR Run(CProbeFileDlg& dialog, const std::string& folder = "pics") {
        // m_ofn keeps only a pointer to this text, so the string has to live until DoModal
        // returns.
        const std::wstring start = Path(folder);
        // Stays in force until Run returns, so that the template named below is looked up in the
        // module during DoModal.
        CResourceHandleSwitch resources(g_hAnoSetInstance);
        dialog.m_ofn.lpstrTitle = L"Choose an image";
        dialog.m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
        dialog.m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILEPREVIEW);
        dialog.m_ofn.lpstrInitialDir = start.c_str();
        INT_PTR result = dialog.DoModal();
        // The cache is gone once Run returns. Checks on cached files therefore belong in the
        // scripts, while the dialog is still open.
        dialog.ClearAllTmpThm();
        return result;
    }
    // Holds for the temporary folder chosen by the fixture; a test that moves this folder has to
    // build its paths itself.
    std::wstring Cached(const std::string& name) const { return Path("tmp/LCThm/" + name); }
    static HWND Panel(HWND dialog) { return GetParent(Control(dialog, IDC_PREVIEW_CHECK)); }
    static std::wstring InfoText(HWND dialog) { return TextOf(Control(dialog, IDC_FILE_INFO_TEXT)); }
    static bool Checked(HWND dialog) {
        return SendMessageW(Control(dialog, IDC_PREVIEW_CHECK), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static void ClickCheck(HWND dialog) { present::Click(Control(dialog, IDC_PREVIEW_CHECK), POINT{4, 8}); }
};

// One dialog goes through the whole life of the panel: selecting, a name collision, entering and
// leaving a folder, and switching the box off and on. The steps build on each other, because the
// Thm numbers and the ~1 depend on which folders and files were visited before.
TEST_F(ImageFileDialog, PreviewFollowsTheSelectionTheFoldersAndTheCheckBox) {
    SetImportSetting(L"Preview", L"1");
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        EXPECT_TRUE(Checked(hwnd)) << "the stored setting checks the box";
        EXPECT_EQ(TextOf(Control(hwnd, IDC_FILE_INFO_GROUP)), L"File Information");
        EXPECT_FALSE(IsWindowVisible(Control(hwnd, IDC_PREVIEW_FRAME)));
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.png"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp"));
        EXPECT_TRUE(std::filesystem::exists(Cached("Thm0/photo.pn_")));
        // At 96 dpi, 64 pixels are 0.67 inches and 48 are 0.50. At three bytes a pixel the image
        // data is 9216 bytes, so the file counts as 9 KB.
        EXPECT_TRUE(
            InfoText(hwnd).starts_with(L"True Color, 96 dpi, 0.67x0.50 inches (64x48 pixels), 9 KB, "))
            << std::filesystem::path(InfoText(hwnd)).string();
        if (const char* shots = getenv("DOD_SCREENSHOT_DIR"))
            present::SaveWindowPng(hwnd, std::string(shots) + "/image-file-dialog.png");

        // photo.bmp would claim the thumbnail name that photo.png already holds in Thm0, so it
        // moves on to photo~1.bmp. Going back to photo.png has to find the first name again and
        // not take a third.
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo~1.bmp")) << "another image's name gets a number";
        EXPECT_NE(InfoText(hwnd).find(L"(32x20 pixels)"), std::wstring::npos);
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.png"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp")) << "and each keeps its own";
        EXPECT_NE(InfoText(hwnd).find(L"(64x48 pixels)"), std::wstring::npos);

        ASSERT_TRUE(ClickEntry(hwnd, L"sub"));
        EXPECT_EQ(dialog.PreviewFile(), L"") << "a folder has no preview";
        EXPECT_EQ(InfoText(hwnd), L"");
        // The last argument opens the folder instead of just selecting it, which is why inner.bmp
        // can be clicked next.
        ASSERT_TRUE(ClickEntry(hwnd, L"sub", true));
        ASSERT_TRUE(ClickEntry(hwnd, L"inner.bmp"));
        EXPECT_EQ(dialog.PreviewFile(), Cached("Thm1/inner.bmp")) << "a new folder gets the next directory";
        // This click leads back to the parent folder, where photo.png is listed again.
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
        present::PressKey(VK_RETURN);
    });
    ASSERT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), Path("pics/photo.png"));
    EXPECT_EQ(ImportSetting(L"Preview"), L"1");
    EXPECT_FALSE(std::filesystem::exists(CacheRoot())) << "the caller's ClearAllTmpThm deletes the cache";
}

// The first dialog lives in a block of its own, so it and its scripts are gone before the second
// starts. An empty setting means nothing was written, whereas OK with the box unchecked writes an
// explicit 0; the two outcomes can be told apart.
TEST_F(ImageFileDialog, TheSettingIsStoredOnOkOnly) {
    {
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

TEST_F(ImageFileDialog, AChangedFileGetsANewThumbnailAndABrokenOneNone) {
    SetImportSetting(L"Preview", L"1");
    ASSERT_TRUE(WriteTruncatedPng(Native("pics/broken.png"), 300, 200));
    PViz header;
    // Checks the premise of the test: the header of the cut file can be read, so the missing
    // preview below comes from the body that fails to decode.
    ASSERT_TRUE(OpenImageHeaderForPreview(Path("pics/broken.png").c_str(), &header))
        << "its header still reads";
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_NE(InfoText(hwnd).find(L"(32x20 pixels)"), std::wstring::npos);
        // The file is rewritten under the same name while its old thumbnail is in the cache.
        // Selecting photo.png in between makes the next click on photo.bmp a real change of
        // selection, which causes the cache to be checked again.
        ASSERT_TRUE(WriteBmp(Native("pics/photo.bmp"), 50, 30));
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

// The scripts are handed out in the order in which modal windows appear. The error box comes up
// before the dialog is ready for its user, so its script is queued first.
TEST_F(ImageFileDialog, WithoutACacheRootThePreviewIsOffForTheWholeDialog) {
    lcctest::WriteFile(Native("blocker"), "a file where the temporary folder would be");
    // A path below a regular file cannot be created, whatever rights the user running the test
    // has. This replaces the folder set by the fixture, so it has to come before the dialog is
    // run.
    kernel::SetTempFolderForTesting(Native("blocker/tmp/"));
    SetImportSetting(L"Preview", L"1");
    CProbeFileDlg dialog;
    std::wstring boxText;
    present::ModalScripts scripts;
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
    // Nothing pending means that both the box and the dialog appeared; without the box, the first
    // script would have been spent on the dialog.
    EXPECT_EQ(scripts.Pending(), 0u);
}

// A cache directory that cannot be made switches off the preview for that folder alone. Thm0 stays
// usable, so returning to pics checks and enables the box again without any action by the user.
TEST_F(ImageFileDialog, AFolderWithoutCacheShowsNothingUntilALaterFolderHasOne) {
    SetImportSetting(L"Preview", L"1");
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    bool warned = false;
    scripts
        .Then([&](HWND hwnd) {
            ASSERT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
            // The first folder has taken Thm0, so the next new one asks for Thm1. A file of that
            // name makes creating the directory fail. The root exists by now because the preview
            // of photo.bmp was made in it.
            lcctest::WriteFile(CacheRoot() + "/Thm1", "blocks the next cache directory");
            ASSERT_TRUE(ClickEntry(hwnd, L"sub", true));
            // The error box opens inside this click, and the second script answers it before
            // ClickEntry returns. That is why warned can be checked on the next line.
            ASSERT_TRUE(ClickEntry(hwnd, L"inner.bmp")); // the error box: next script
            EXPECT_TRUE(warned);
            EXPECT_FALSE(Checked(hwnd));
            EXPECT_FALSE(IsWindowEnabled(Control(hwnd, IDC_PREVIEW_CHECK))) << "disabled, as at start";
            EXPECT_EQ(dialog.PreviewFile(), L"") << "never another folder's cache";
            EXPECT_EQ(InfoText(hwnd), L"");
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

TEST_F(ImageFileDialog, ALongPathIsPreviewedAndChosenWhole) {
    // 127 characters or more take the short form; 520 and more do not fit the panel's buffers; the
    // longest is near what the file system allows for a path.
    for (size_t length : {130u, 600u, 1000u, 4000u}) {
        std::string deep = "pics";
        // Adds directories until room is left for just the file name. With 130 and a path of 60 so
        // far, 60 are missing: a slash and 60 letters make 121, and "/long.bmp" brings it to
        // exactly 130. A single name stays at 200 letters or fewer, below the usual limit of 255
        // bytes.
        while (Path(deep).size() + 10 < length)
            deep += "/" + std::string(std::min<size_t>(200, length - Path(deep).size() - 10), 'd');
        std::filesystem::create_directories(m_root / deep);
        ASSERT_TRUE(WriteBmp(Native(deep + "/long.bmp"), 16, 16));
        const std::wstring image = Path(deep + "/long.bmp");
        // The path can end one character short of the length, when the last full step of 201
        // characters lands exactly on the loop's limit.
        ASSERT_GE(image.size(), length - 2);
        SetImportSetting(L"Preview", L"1");
        CProbeFileDlg dialog;
        present::ModalScripts scripts;
        scripts.Then([&](HWND hwnd) {
            EXPECT_TRUE(ClickEntry(hwnd, L"long.bmp"));
            // It is Thm0 in every round, because Run deletes the cache and a new dialog counts
            // from the start.
            EXPECT_EQ(dialog.PreviewFile(), Cached("Thm0/long.bmp")) << length;
            EXPECT_NE(InfoText(hwnd).find(L"(16x16 pixels)"), std::wstring::npos) << length;
            present::PressKey(VK_RETURN);
        });
        ASSERT_EQ(Run(dialog, deep), IDOK) << length;
        EXPECT_EQ(std::wstring(dialog.GetPathName()), image) << length << ": nothing is cut";
    }
}

TEST_F(ImageFileDialog, NamesAreNeverTrimmedAndBytesThatAreNotUtf8NameTheSameFile) {
    SetImportSetting(L"Preview", L"1");
    // One name begins with a blank, which trimming would lose. The other holds a lone E9 byte,
    // which is not valid UTF-8 and has to survive the way to wide characters and back.
    const char* const names[] = {" lead.bmp", "caf\xE9.bmp"};
    for (const char* name : names) {
        ASSERT_TRUE(WriteBmp(Native(std::string("pics/") + name), 24, 12));
        const std::wstring wide = kernel::FromUtf8(name);
        CProbeFileDlg dialog;
        present::ModalScripts scripts;
        scripts.Then([&](HWND hwnd) {
            EXPECT_TRUE(ClickEntry(hwnd, wide)) << name;
            EXPECT_NE(dialog.PreviewFile(), L"") << name;
            EXPECT_NE(InfoText(hwnd).find(L"(24x12 pixels)"), std::wstring::npos) << name;
            present::PressKey(VK_RETURN);
        });
        ASSERT_EQ(Run(dialog), IDOK) << name;
        const std::string chosen = kernel::ToUtf8(std::wstring(dialog.GetPathName()));
        // Compares bytes, not displayed text: a replacement character in place of E9 would look
        // plausible but name another file.
        EXPECT_EQ(chosen, Native(std::string("pics/") + name)) << "the very file listed";
    }
}

// A FIFO can block whoever opens it and has no lasting contents. The test places one first as the
// image to select and then as an information file in the cache, and expects the dialog to pass
// over both.
TEST_F(ImageFileDialog, SpecialFilesShowNothingAndNeverBlock) {
    SetImportSetting(L"Preview", L"1");
    FifoFeeder image(Native("pics/pipe.bmp"), "BM");
    CProbeFileDlg dialog;
    std::wstring withPipedInfo;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        EXPECT_TRUE(ClickEntry(hwnd, L"pipe.bmp"));
        EXPECT_EQ(dialog.PreviewFile(), L"") << "a FIFO is never opened";
        EXPECT_EQ(InfoText(hwnd), L"");
        EXPECT_TRUE(ClickEntry(hwnd, L"photo.png"));
        EXPECT_NE(InfoText(hwnd).find(L"(64x48 pixels)"), std::wstring::npos);
        // The regular file goes first to free its name for the FIFO. The text fed into it is
        // valid, so a dialog that read it would show 7x7 pixels.
        std::filesystem::remove(Cached("Thm0/photo.pn_"));
        FifoFeeder info(Native("tmp/LCThm/Thm0/photo.pn_"), "1 3780 7 7\r\n");
        // Selecting another image first makes the return to photo.png look up its information
        // again instead of keeping the text on display.
        EXPECT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_TRUE(ClickEntry(hwnd, L"photo.png"));
        // Kept for the check after the dialog has closed. The size still shows because it comes
        // from the image file, while type and dimensions depend on the information file.
        withPipedInfo = InfoText(hwnd);
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(dialog), IDCANCEL);
    EXPECT_TRUE(withPipedInfo.starts_with(L"unknown, unknown, 9 KB"))
        << "a FIFO in the cache tells nothing: " << kernel::ToUtf8(withPipedInfo);
}

// The rewrite keeps the file's name, and for some cases its size or its modification time too.
struct RewriteCase {
    const char* what;
    int width, height;
    // Pixels per metre: 11811 reads as 300 dpi and 3780 as 96 dpi.
    LONG dpmX;
    long long nanosecondsLater; // the new modification time after the old; 0 puts the old one back
    // A part of the information text that the first version of the image does not produce, so
    // finding it proves a new read.
    const wchar_t* shows;
};

// The cases take away the easy signs of a change one by one. In the second, both size and
// modification time are as before, so comparing these two would leave the old thumbnail in use.
// The first and the last change the time by less than a second, which a comparison in whole
// seconds can miss.
TEST_F(ImageFileDialog, AChangedImageIsReadAgainWhateverItKeeps) {
    const RewriteCase cases[] = {
        {"300 dpi, same size, half a second later", 32, 20, 11811, 500000000, L"300 dpi"},
        {"300 dpi, same size, old time put back (cp -p)", 32, 20, 11811, 0, L"300 dpi"},
        {"another size, old time put back", 50, 30, 3780, 0, L"(50x30 pixels)"},
        {"a microsecond later", 32, 20, 11811, 1000, L"300 dpi"},
    };
    SetImportSetting(L"Preview", L"1");
    for (const RewriteCase& c : cases) {
        // Restores the starting image, since the previous case left its own version behind.
        ASSERT_TRUE(WriteBmp(Native("pics/photo.bmp"), 32, 20));
        CProbeFileDlg dialog;
        present::ModalScripts scripts;
        scripts.Then([&](HWND hwnd) {
            EXPECT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
            EXPECT_NE(InfoText(hwnd).find(L"96 dpi"), std::wstring::npos) << c.what;
            struct stat before;
            stat(Native("pics/photo.bmp").c_str(), &before);
            // The change time follows a coarse clock; a rewrite a tick later is what a user makes.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_TRUE(WriteBmp(Native("pics/photo.bmp"), c.width, c.height, c.dpmX));
            // The first entry is the access time and the second the modification time; both start
            // from the values before the rewrite.
            timespec times[2] = {before.st_atim, before.st_mtim};
            // The sum can pass a full second, which has to be carried: 700000000 plus 500000000
            // becomes one second more and 200000000 nanoseconds. utimensat refuses a nanosecond
            // field of 1000000000 or above.
            const long long ns = before.st_mtim.tv_nsec + c.nanosecondsLater;
            times[1].tv_sec += ns / 1000000000, times[1].tv_nsec = ns % 1000000000;
            // Has to follow the rewrite, because writing sets the modification time anew. The
            // change time cannot be set this way and moves on with the call.
            utimensat(AT_FDCWD, Native("pics/photo.bmp").c_str(), times, 0);
            EXPECT_TRUE(ClickEntry(hwnd, L"photo.png"));
            EXPECT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
            EXPECT_NE(InfoText(hwnd).find(c.shows), std::wstring::npos)
                << c.what << ": " << kernel::ToUtf8(InfoText(hwnd));
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Run(dialog), IDCANCEL);
    }
}

// Both cached files of photo.png are replaced by links to files outside, and then the image
// changes so that they have to be made again. Writing through the links would overwrite the
// outside files; the cache has to put files of its own in their place.
TEST_F(ImageFileDialog, TheCacheNeverWritesThroughALinkPlantedInIt) {
    SetImportSetting(L"Preview", L"1");
    std::filesystem::create_directories(m_root / "outside");
    lcctest::WriteFile(Native("outside/thumb.txt"), "mine");
    lcctest::WriteFile(Native("outside/info.txt"), "mine too");
    CProbeFileDlg dialog;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        EXPECT_TRUE(ClickEntry(hwnd, L"photo.png"));
        ASSERT_EQ(dialog.PreviewFile(), Cached("Thm0/photo.bmp"));
        for (const auto& [cached, outside] :
             {std::pair{"photo.bmp", "thumb.txt"}, {"photo.pn_", "info.txt"}}) {
            // A link cannot be created over an existing name, so the cached file is removed first.
            std::filesystem::remove(CacheRoot() + "/Thm0/" + cached);
            std::filesystem::create_symlink(Native(std::string("outside/") + outside),
                                            CacheRoot() + "/Thm0/" + cached);
        }
        // Leaves time for the coarse file clock to advance, so that the rewritten image differs
        // from the cached one in its change time too.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(WriteBmp(Native("pics/photo.png"), 40, 30)); // changed: both files are made again
        EXPECT_TRUE(ClickEntry(hwnd, L"photo.bmp"));
        EXPECT_TRUE(ClickEntry(hwnd, L"photo.png"));
        EXPECT_NE(InfoText(hwnd).find(L"(40x30 pixels)"), std::wstring::npos);
        // symlink_status examines the entry itself. Following it would report a regular file even
        // if the planted link were still there.
        for (const char* cached : {"photo.bmp", "photo.pn_"})
            EXPECT_TRUE(std::filesystem::is_regular_file(
                std::filesystem::symlink_status(CacheRoot() + "/Thm0/" + cached)))
                << cached << " is a file of the cache again";
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(dialog), IDCANCEL);
    EXPECT_EQ(Contents(Native("outside/thumb.txt")), "mine");
    EXPECT_EQ(Contents(Native("outside/info.txt")), "mine too");
}

// The temporary folder's path has two dots inside a name, which is not a ".." part. A deletion
// that searched the text for two dots would refuse it and leave the cache behind. The second run
// starts from what the first one left and has to get Thm0 and the plain name photo.bmp again.
TEST_F(ImageFileDialog, ATemporaryFolderWithTwoDotsInItsPathIsClearedForTheNextDialog) {
    std::filesystem::create_directories(m_root / "my..cache/tmp");
    std::filesystem::permissions(m_root / "my..cache/tmp", std::filesystem::perms::owner_all);
    // Takes the place of the folder set by the fixture, so the expected path below is built with
    // Path and not with Cached.
    kernel::SetTempFolderForTesting(Native("my..cache/tmp"));
    SetImportSetting(L"Preview", L"1");
    for (int run = 0; run < 2; ++run) {
        CProbeFileDlg dialog;
        present::ModalScripts scripts;
        scripts.Then([&](HWND hwnd) {
            EXPECT_TRUE(IsWindowEnabled(Control(hwnd, IDC_PREVIEW_CHECK))) << "run " << run;
            EXPECT_TRUE(ClickEntry(hwnd, L"photo.png"));
            EXPECT_EQ(dialog.PreviewFile(), Path("my..cache/tmp/LCThm/Thm0/photo.bmp")) << "run " << run;
            present::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(Run(dialog), IDCANCEL);
        EXPECT_EQ(scripts.Pending(), 0u) << "no error box in run " << run;
        // Run has already called ClearAllTmpThm, so this checks the deletion itself after both
        // runs.
        EXPECT_FALSE(std::filesystem::exists(m_root / "my..cache/tmp/LCThm")) << "run " << run;
    }
}

} // namespace
