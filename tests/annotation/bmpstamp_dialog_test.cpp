// The image stamp editor as the stamps dialog runs it and a user drives it: Browse through the image
// file dialog, the resolution check, the depth reduction, the position rectangle, the name rule and
// limit, the preview, and a stamp whose file is gone.
#include "annotation/dialogbmpstamp.h"
#include "annotation/uaopreviewwnd.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/comdlg/file/filedlg.h"
#include "platform/kernel/kernel.h"
#include "tests/annotation/module_fixture.h"
#include "tests/comdlg/filedlg_driver.h"
#include "tests/filedlg/test_images.h"

#include <filesystem>

namespace {

using namespace moduletest;
using namespace imagefiles;

// Runs the editor modally against files in a folder of its own. Scripts queued in m_scripts act as
// the user: they are queued before DoModal, in the order in which the dialogs open, because
// DoModal does not return until its dialog closes.
class BmpStampDialog : public ModuleTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so that whatever starts there already finds the cache inside
        // the test's folder.
        m_env.set("XDG_CACHE_HOME", m_root / "cache"); // the file dialog's thumbnail cache
        ModuleTest::SetUp();
        std::filesystem::create_directories(m_root / "pics");
    }
    std::string Pic(const std::string& name) const { return m_root / ("pics/" + name); }
    std::wstring WidePic(const std::string& name) const { return std::filesystem::path(Pic(name)).wstring(); }
    // Reads a value from the Import section of the settings file; a missing key gives an empty
    // text.
    std::wstring Setting(const wchar_t* key) const {
        wchar_t ini[LCC_TEXT_CHARS] = {}, value[64] = {};
        LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, ini, LCC_TEXT_CHARS * 2);
        GetPrivateProfileStringW(L"Import", key, L"", value, 64, ini);
        return value;
    }
    void SetSetting(const wchar_t* key, const wchar_t* value) const {
        wchar_t ini[LCC_TEXT_CHARS] = {};
        LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, ini, LCC_TEXT_CHARS * 2);
        WritePrivateProfileStringW(L"Import", key, value, ini);
    }
    // Queues the file dialog's script: the path typed into its name box, or Cancel for an empty one.
    void ChooseInFileDialog(const std::wstring& path) {
        // The path is captured by value because the script runs after this function has returned.
        m_scripts.Then([path](HWND dialog) {
            if (path.empty())
                present::PressKey(VK_ESCAPE);
            else
                filedlgtest::TypeNameAndEnter(dialog, path);
        });
    }
    static bool OkEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)); }
    static CUAOPreviewWnd* Preview(HWND dialog) {
        // Gives the object attached to the control, or null when there is none, so a test should
        // check it before first use.
        return static_cast<CUAOPreviewWnd*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, IDC_BMP_PREVIEW)));
    }
};

LCCDIBINFO InfoOf(HGLOBAL dib) {
    // Zeroed first, because the result of LCC_DibInfo is not looked at: fields it leaves alone
    // read as zero.
    LCCDIBINFO info{};
    LCC_DibInfo(dib, &info);
    return info;
}

TEST_F(BmpStampDialog, ANewStampTakesAnImageThroughBrowseAndANameFromItsTitle) {
    ASSERT_TRUE(WriteBmp(Pic("Approved seal.bmp"), 640, 480));
    // The stored type counts from one and the combo box from zero, so 3 here is selection 2 in the
    // file dialog below.
    SetSetting(L"Format", L"3");
    CDialogBmpStamp dialog;
    m_scripts.Then([&](HWND hwnd) {
        EXPECT_EQ(WindowText(hwnd), L"Add Image Stamp");
        EXPECT_EQ(ItemText(hwnd, IDC_STATIC_FILE), L"Image Stamp File:") << "texts come by key";
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, IDC_ADD_MASK)));
        EXPECT_FALSE(OkEnabled(hwnd)) << "no image and no name yet";
        EXPECT_TRUE(GetWindowLongW(GetDlgItem(hwnd, IDC_EDIT_FILE), GWL_STYLE) & ES_READONLY);
        // The click returns only after the file dialog has closed. The second script runs inside
        // it, so the lines that follow already see the chosen file.
        ClickItem(hwnd, IDC_BROWSE);
        EXPECT_EQ(ItemText(hwnd, IDC_EDIT_NAME), L"Approved seal") << "an empty name takes the file's title";
        EXPECT_EQ(ItemText(hwnd, IDC_EDIT_FILE), WidePic("Approved seal.bmp"));
        EXPECT_TRUE(OkEnabled(hwnd));
        // A picture is saved only when the variable names a folder; the checks do not depend on
        // it.
        if (const char* shots = getenv("DOD_SCREENSHOT_DIR"))
            present::SaveWindowPng(hwnd, std::string(shots) + "/image-stamp-editor.png");
        ASSERT_NE(Preview(hwnd), nullptr);
        // The preview points at a stamp it holds itself, so its position rectangle can be read
        // from that member.
        EXPECT_EQ(Preview(hwnd)->m_pUAO, &Preview(hwnd)->m_uaoStampWithMask) << "the preview shows the stamp";
        EXPECT_EQ(Preview(hwnd)->m_uaoStampWithMask.m_rcPos, CRect(0, 0, 640, 480));
        TypeInto(hwnd, IDC_EDIT_NAME, L"   ");
        EXPECT_FALSE(OkEnabled(hwnd)) << "white space is no name";
        // Twenty-six letters are typed and the first twenty, a to t, stay.
        TypeInto(hwnd, IDC_EDIT_NAME, L"abcdefghijklmnopqrstuvwxyz");
        EXPECT_EQ(ItemText(hwnd, IDC_EDIT_NAME), L"abcdefghijklmnopqrst") << "twenty characters at most";
        EXPECT_TRUE(OkEnabled(hwnd));
        ClickItem(hwnd, IDOK);
    });
    // Queued second, for the file dialog that Browse opens from within the first script.
    m_scripts.Then([&](HWND files) {
        EXPECT_EQ(WindowText(files), L"Select Image Stamp File");
        EXPECT_NE(present::FindById(files, IDC_PREVIEW_CHECK), nullptr) << "the panel of template 1008";
        EXPECT_EQ(SendDlgItemMessageW(files, cmb1, CB_GETCURSEL, 0, 0), 2) << "the stored type is chosen";
        filedlgtest::TypeNameAndEnter(files, WidePic("Approved seal.bmp"));
    });
    // Both scripts run inside this call. The stamp is read afterwards from the dialog object,
    // which outlives its window.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.m_uao.m_strName), L"abcdefghijklmnopqrst");
    EXPECT_EQ(dialog.m_uao.m_rcPos, CRect(0, 0, 640, 480));
    EXPECT_EQ(InfoOf(dialog.m_uao.m_hDib).lWidth, 640);
    EXPECT_EQ(Setting(L"Format"), L"3");
    EXPECT_FALSE(std::filesystem::exists(m_root / "cache/DODezOzi/temp/LCThm"))
        << "the cache goes after Browse";
}

TEST_F(BmpStampDialog, BrowseTakesAnImageAtAThousandCharacterPathWhole) {
    std::string folder = "pics";
    // The length is built from parts of 180 characters, since file systems commonly limit a single
    // name to 255 bytes. Each round adds 181 characters with its slash, and the assertion below
    // confirms the total.
    while (WidePic("").size() + folder.size() < 1000)
        folder += "/" + std::string(180, 'p');
    std::filesystem::create_directories(m_root / folder);
    const std::string file = m_root / (folder + "/seal.bmp");
    ASSERT_TRUE(WriteBmp(file, 48, 32));
    const std::wstring path = std::filesystem::path(file).wstring();
    ASSERT_GE(path.size(), 1000u);
    CDialogBmpStamp dialog;
    m_scripts.Then([&](HWND hwnd) {
        ClickItem(hwnd, IDC_BROWSE);
        // Checked in the edit field here and in the stamp after OK, since the path could be cut at
        // either place.
        EXPECT_EQ(ItemText(hwnd, IDC_EDIT_FILE), path) << "the whole path, nothing cut";
        EXPECT_EQ(ItemText(hwnd, IDC_EDIT_NAME), L"seal");
        ClickItem(hwnd, IDOK);
    });
    ChooseInFileDialog(path);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.m_uao.m_strFile), path);
    EXPECT_EQ(InfoOf(dialog.m_uao.m_hDib).lWidth, 48) << "the image behind the long path is loaded";
}

// The files give pixels per metre, and one inch is 0.0254 m. 15748 is 399.999 dpi and passes;
// 15750 is 400.05 and is refused, which shows that the value is not rounded to whole dpi first;
// 15787 is about 401.
TEST_F(BmpStampDialog, ImagesAbove400DpiAreRefusedWithTheMessage) {
    const struct {
        const char* name;
        LONG dpm;
        bool taken;
    } cases[] = {
        {"at400.bmp", 15748, true},
        {"just-above.bmp", 15750, false},
        {"at401.bmp", 15787, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteBmp(Pic(c.name), 30, 20, c.dpm));
        // Cleared for each row, so that the count below belongs to this image alone.
        Messages().clear();
        CDialogBmpStamp dialog;
        m_scripts.Then([&](HWND hwnd) {
            // With a name already there, the state of OK depends on the image alone.
            TypeInto(hwnd, IDC_EDIT_NAME, L"Seal");
            ClickItem(hwnd, IDC_BROWSE);
            EXPECT_EQ(OkEnabled(hwnd), c.taken) << c.name;
            // Escape ends the editor in every row, also where OK is enabled, so DoModal gives
            // IDCANCEL throughout.
            present::PressKey(VK_ESCAPE);
        });
        ChooseInFileDialog(WidePic(c.name));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_uao.m_hDib != nullptr, c.taken) << c.name;
        EXPECT_EQ(std::wstring(dialog.m_uao.m_strFile), WidePic(c.name)) << "the path is kept either way";
        if (c.taken) {
            EXPECT_TRUE(Messages().empty()) << c.name;
        } else {
            ASSERT_EQ(Messages().size(), 1u) << c.name;
            EXPECT_TRUE(Messages()[0].text.starts_with(L"The resolution of this image is higher than 400"));
            // The style also carries the button bits, so only the icon part is compared.
            EXPECT_EQ(Messages()[0].style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        }
    }
}

// Colour comes down to 24 bits and grey to 8, so a grey image is not widened to colour. The plain
// bitmap is the control row, and the size in pixels must stay the same throughout.
TEST_F(BmpStampDialog, DeepImagesComeDownToOrdinaryDepths) {
    ASSERT_TRUE(WriteDeepPng(Pic("deep.png"), 12, 8, 3));
    ASSERT_TRUE(WriteDeepPng(Pic("grey16.png"), 12, 8, 1));
    ASSERT_TRUE(WriteBmp(Pic("plain.bmp"), 12, 8));
    const struct {
        const char* name;
        DWORD bits;
    } cases[] = {{"deep.png", 24}, {"grey16.png", 8}, {"plain.bmp", 24}};
    for (const auto& c : cases) {
        CDialogBmpStamp dialog;
        m_scripts.Then([&](HWND hwnd) {
            ClickItem(hwnd, IDC_BROWSE);
            // OK can be clicked without typing a name, because Browse has filled the empty name
            // from the file's title.
            ClickItem(hwnd, IDOK);
        });
        ChooseInFileDialog(WidePic(c.name));
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.name;
        EXPECT_EQ(InfoOf(dialog.m_uao.m_hDib).dwBitCount, c.bits) << c.name;
        EXPECT_EQ(dialog.m_uao.m_rcPos, CRect(0, 0, 12, 8)) << c.name;
    }
}

// Three scripts run in order: the editor, a file dialog that takes first.bmp, and a second one
// that is cancelled.
TEST_F(BmpStampDialog, CancellingTheFileDialogChangesNothingButTheStoredType) {
    ASSERT_TRUE(WriteBmp(Pic("first.bmp"), 10, 10));
    CDialogBmpStamp dialog;
    m_scripts.Then([&](HWND hwnd) {
        ClickItem(hwnd, IDC_BROWSE);
        // Kept to show that the preview still points at the same object after the cancelled round.
        const CUAO* shown = Preview(hwnd)->m_pUAO;
        ClickItem(hwnd, IDC_BROWSE);
        EXPECT_EQ(ItemText(hwnd, IDC_EDIT_FILE), WidePic("first.bmp"));
        EXPECT_EQ(Preview(hwnd)->m_pUAO, shown);
        EXPECT_EQ(Preview(hwnd)->m_uaoStampWithMask.m_rcPos, CRect(0, 0, 10, 10));
        ClickItem(hwnd, IDOK);
    });
    ChooseInFileDialog(WidePic("first.bmp"));
    // The empty path makes this script press Escape.
    ChooseInFileDialog(L"");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::wstring(dialog.m_uao.m_strName), L"first");
    EXPECT_EQ(InfoOf(dialog.m_uao.m_hDib).lWidth, 10);
    // No type was stored beforehand in this test, so 1 can only come from the dialog.
    EXPECT_EQ(Setting(L"Format"), L"1") << "the default type is written back after a Cancel too";
}

TEST_F(BmpStampDialog, AStampWhoseFileIsGoneKeepsItsImageUntilAnotherIsChosen) {
    ASSERT_TRUE(WriteBmp(Pic("gone.bmp"), 40, 30));
    CUAOBmpStampWithMask stored;
    {
        PViz image;
        ASSERT_TRUE(VIZ_OpenImage2VIZ(WidePic("gone.bmp").c_str(), &image, 15, 0));
        // Detach hands the block over to stored, which still needs it after image has gone out of
        // scope.
        stored.m_hDib = image.Detach();
    }
    stored.m_strName = L"Old seal";
    stored.m_strFile = WidePic("gone.bmp").c_str();
    // Removed only after loading, so that the stamp holds an image and a path that leads nowhere.
    std::filesystem::remove(Pic("gone.bmp"));
    ASSERT_TRUE(WriteBmp(Pic("other.bmp"), 8, 8));
    CString unused = L"ignored";
    {
        // First round: OK without browsing must keep the stored image although its file cannot be
        // read.
        CDialogBmpStamp dialog(&stored, unused, kBmpStampModeModifyBmp, nullptr);
        m_scripts.Then([&](HWND hwnd) {
            EXPECT_EQ(WindowText(hwnd), L"Modify Image Stamp");
            EXPECT_EQ(ItemText(hwnd, IDC_EDIT_NAME), L"Old seal") << "the stamp's own name, not the argument";
            EXPECT_TRUE(OkEnabled(hwnd)) << "the stored image is still there";
            ClickItem(hwnd, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(InfoOf(dialog.m_uao.m_hDib).lWidth, 40);
        EXPECT_NE(dialog.m_uao.m_hDib, stored.m_hDib) << "the editor works on its own copy";
    }
    // Second round, with a new editor on the same stamp: choosing the missing path by hand counts
    // as a new choice, so the image goes and OK is disabled.
    CDialogBmpStamp dialog(&stored, unused, kBmpStampModeModifyBmp, nullptr);
    m_scripts.Then([&](HWND hwnd) {
        ClickItem(hwnd, IDC_BROWSE);
        EXPECT_FALSE(OkEnabled(hwnd)) << "a later file that yields nothing drops the old image";
        ClickItem(hwnd, IDCANCEL);
    });
    ChooseInFileDialog(WidePic("gone.bmp")); // the dialog does not ask for an existing file
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(std::wstring(stored.m_strName), L"Old seal") << "the caller's stamp is never changed";
}

TEST_F(BmpStampDialog, TheModeChoosesTheCaption) {
    const struct {
        UINT mode;
        const wchar_t* caption;
    } cases[] = {{UINT(kBmpStampModeNew), L"Add Image Stamp"},
                 {kBmpStampModeModifyBmp, L"Modify Image Stamp"},
                 {kBmpStampModeModifyText, L"Modify Text Stamp"},
                 {7, L""}};
    CUAOBmpStampWithMask stamp;
    stamp.m_strName = L"Kept";
    CString name = L"unused";
    for (const auto& c : cases) {
        CDialogBmpStamp dialog(&stamp, name, c.mode, nullptr);
        // Copied out by the script, because the window's texts are gone once DoModal returns.
        std::wstring caption, shownName;
        m_scripts.Then([&](HWND hwnd) {
            caption = WindowText(hwnd);
            shownName = ItemText(hwnd, IDC_EDIT_NAME);
            ClickItem(hwnd, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(caption, c.caption) << c.mode;
        EXPECT_EQ(shownName, L"Kept") << c.mode;
    }
    // The short constructor takes no mode and falls back to the one for a new stamp, yet it still
    // copies the stamp it is given.
    CDialogBmpStamp copy(&stamp, nullptr);
    EXPECT_EQ(copy.m_nMode, kBmpStampModeNew);
    EXPECT_EQ(std::wstring(copy.m_uao.m_strName), L"Kept");
}

TEST_F(BmpStampDialog, HelpAndTheHiddenMaskCommand) {
    ASSERT_TRUE(WriteBmp(Pic("mask.bmp"), 6, 4));
    SetSetting(L"Format", L"2");
    CDialogBmpStamp dialog;
    m_scripts.Then([&](HWND hwnd) {
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(2425, BN_CLICKED), 0);
        // The mask button is hidden, so its command is sent directly, with the control's handle in
        // lParam as a real click would have it. The call returns after the file dialog has closed.
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_ADD_MASK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDC_ADD_MASK)));
        EXPECT_FALSE(OkEnabled(hwnd)) << "a mask is no image";
        ClickItem(hwnd, IDCANCEL);
    });
    m_scripts.Then([&](HWND files) {
        // Moves the type on from the stored one. Without this change, the check for 2 at the end
        // would pass even if the type were written back.
        SetFocus(GetDlgItem(files, cmb1));
        present::PressKey(VK_DOWN);
        filedlgtest::TypeNameAndEnter(files, WidePic("mask.bmp"));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(m_app.requests.size(), 1u);
    EXPECT_EQ(m_app.requests[0].first, DWORD_PTR(0x203E9));
    // The file chosen through the mask command lands in m_hMask, while the image stays null.
    EXPECT_EQ(InfoOf(dialog.m_uao.m_hMask).lWidth, 6);
    EXPECT_EQ(dialog.m_uao.m_hDib, nullptr);
    EXPECT_EQ(Setting(L"Format"), L"2") << "the mask command does not store the type";
}

} // namespace
