// The host's menus as a user meets them: the Stamps menu ends with Manage Stamps, below a separator
// only when it lists stamps; File > Open Image puts the chosen file on the page and Edit > Undo takes
// it off; the Image menu's dialogs and Samples > Thumbnail View work on that image.
#include "app/base/commands.h"
#include "app/base/menu_bar.h"
#include "app/menus/image_menu.h"
#include "app/menus/samples_menu.h"
#include "app/samples/thumb_dialog.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/comdlg/file/filedlg.h"
#include "platform/user/window_text.h"
#include "resources/resource_ids.h"
#include "tests/app/host_fixture.h"
#include "tests/comdlg/filedlg_driver.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The one colour of the test's image file.
constexpr COLORREF kColour = RGB(200, 40, 90);

std::wstring TextOf(HWND hwnd) {
    return user::WindowText(hwnd);
}

std::vector<std::wstring> MenuItems(HMENU popup) {
    std::vector<std::wstring> items;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        wchar_t text[64] = {};
        if (GetMenuState(popup, UINT(i), MF_BYPOSITION) & MF_SEPARATOR)
            items.push_back(L"-");
        else if (GetMenuStringW(popup, UINT(i), text, 64, MF_BYPOSITION) >= 0)
            items.push_back(text);
    }
    return items;
}

class HostFileMenu : public apptest::HostWindow {};

TEST_F(HostFileMenu, ExitClosesTheMainWindowAsTheCloseBoxDoes) {
    EXPECT_EQ(MenuItems(host::FindBarPopup(m_main, L"&File")).back(), L"E&xit");
    SendMessageW(m_main, WM_COMMAND, host::ID_HOST_EXIT, 0);
    present::RunUntilIdle();
    EXPECT_FALSE(IsWindow(m_main));
}

// The host started over a stamp file the test writes.
class HostStampsMenu : public apptest::HostWindow {
protected:
    HostStampsMenu() { m_prepared = true; }
};

TEST_F(HostStampsMenu, ManageStampsEndsTheMenuBelowASeparatorOnlyAfterStamps) {
    CUAOTextStamp first = stampstest::TextStamp(L"First"), second = stampstest::TextStamp(L"Second");
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::wstring> items;
    } cases[] = {
        {"an empty library", stampstest::Header(0), {L"&Manage Stamps..."}},
        {"two stamps",
         stampstest::Header(2) + stampstest::Record(STAMP_TYPE_TEXT, L"First", first) +
             stampstest::Record(STAMP_TYPE_TEXT, L"Second", second),
         {L"First", L"Second", L"-", L"&Manage Stamps..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStampFile(c.bytes);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(MenuItems(host::FindBarPopup(m_main, L"S&tamps")), c.items);
        Close();
    }
}

class HostImageMenus : public apptest::HostWindow {
protected:
    void SetUp() override {
        // The image file dialog keeps its thumbnails here (the host fixture gives the settings theirs).
        m_env.set("XDG_CACHE_HOME", m_root / "cache");
        m_module = LoadLibraryW(L"DODezOzi.dll");
        ASSERT_NE(m_module, nullptr);
        HostWindow::SetUp();
        ASSERT_TRUE(host::InstallSamplesMenu(m_main));
    }
    void TearDown() override {
        host::RemoveSamplesMenu(m_main);
        HostWindow::TearDown();
        FreeLibrary(m_module);
    }

    // A 60 x 40 file of kColour.
    std::wstring WriteImageFile() {
        PViz image;
        EXPECT_TRUE(image.CreateImage(1, 60, 40, 0, nullptr, 0, 0, 15, 0, 0));
        image.FillRect(nullptr, (ULONGLONG(GetRValue(kColour)) << 16) | (GetGValue(kColour) << 8) |
                                    GetBValue(kColour));
        const std::wstring path = std::filesystem::path(m_root / "plain.bmp").wstring();
        HGLOBAL block = image.GetHandle();
        EXPECT_TRUE(VIZ_SAVEDIB(&block, 1, 15, path.c_str()));
        return path;
    }
    // Chooses the file through File > Open Image as a user does: its path typed into the name box.
    void OpenImage(const std::wstring& path) {
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            HWND name = GetDlgItem(dialog, edt1);
            present::Click(name, POINT{3, 3});
            SendMessageW(name, EM_SETSEL, 0, -1);
            present::Type(path.c_str());
            present::PressKey(VK_RETURN);
        });
        SendMessageW(m_main, WM_COMMAND, host::ID_OPEN_IMAGE, 0);
        present::RunUntilIdle();
        EXPECT_EQ(scripts.Pending(), 0u) << "File > Open Image shows the image file dialog";
    }
    // The colour of the page image's top-left pixel, or CLR_INVALID without a 24-bit image.
    COLORREF PageColour() const {
        PViz* image = m_doc->Image();
        const BITMAPINFOHEADER* header = image ? image->GetBIH() : nullptr;
        if (!header || header->biBitCount != 24)
            return CLR_INVALID;
        const auto* bits = reinterpret_cast<const BYTE*>(header) + header->biSize;
        const int stride = (header->biWidth * 3 + 3) & ~3;
        const BYTE* top = bits + (header->biHeight > 0 ? (header->biHeight - 1) * stride : 0);
        return RGB(top[2], top[1], top[0]);
    }

    HMODULE m_module = nullptr;
};

TEST_F(HostImageMenus, OpenImagePutsTheFileOnThePageAndUndoTakesItOff) {
    OpenImage(WriteImageFile());
    ASSERT_NE(m_doc->Image(), nullptr);
    EXPECT_EQ(m_doc->Image()->GetImageWidth(), 60);
    EXPECT_EQ(m_doc->Image()->GetImageHeight(), 40);
    EXPECT_EQ(PageColour(), kColour);
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_UNDO, 0);
    present::RunUntilIdle();
    EXPECT_EQ(m_doc->Image(), nullptr);
}

TEST_F(HostImageMenus, OpenImageTakesAFileAtAThousandCharacterPath) {
    std::filesystem::path folder = m_root / "deep";
    while (folder.wstring().size() < 1000)
        folder /= std::string(180, 'f');
    std::filesystem::create_directories(folder);
    const std::wstring plain = WriteImageFile();
    const std::wstring path = (folder / "plain.bmp").wstring();
    std::filesystem::rename(plain, path);
    ASSERT_GE(path.size(), 1000u);
    OpenImage(path);
    ASSERT_NE(m_doc->Image(), nullptr) << "the dialog hands back the whole path and the page opens it";
    EXPECT_EQ(m_doc->Image()->GetImageWidth(), 60);
    EXPECT_EQ(PageColour(), kColour);
}

// The host's Open Image and the image stamp editor keep one "last file type" setting, so they offer
// one list of types and each opens on the type the other chose last.
TEST_F(HostImageMenus, OpenImageSharesTheFileTypeWithTheImageStampEditor) {
    wchar_t settings[LCC_TEXT_CHARS] = {}, filter[LCC_TEXT_CHARS] = {};
    LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, settings, LCC_TEXT_CHARS * 2);
    LCC_LoadStringFromFile(filter, L"DODezOzi", L"IDS_STAMP_OPENFILTER", 0);
    std::vector<std::wstring> types; // the filter's names, which the combo lists
    for (std::wstring rest = filter; rest.find(L'|') != std::wstring::npos;) {
        types.push_back(rest.substr(0, rest.find(L'|')));
        rest = rest.substr(rest.find(L'|') + 1);
        rest = rest.substr(std::min(rest.size(), rest.find(L'|') + 1));
    }
    ASSERT_GE(types.size(), 3u);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Import", L"Format", L"2", settings));

    const std::wstring path = WriteImageFile();
    std::wstring shown, next;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        HWND type = GetDlgItem(dialog, cmb1);
        shown = TextOf(type);
        present::Click(type, POINT{4, 4});
        present::PressKey(VK_ESCAPE); // the list closes; the combo keeps the focus
        present::PressKey(VK_DOWN);
        next = TextOf(type);
        HWND name = GetDlgItem(dialog, edt1);
        present::Click(name, POINT{3, 3});
        present::Type(path.c_str());
        present::PressKey(VK_RETURN);
    });
    SendMessageW(m_main, WM_COMMAND, host::ID_OPEN_IMAGE, 0);
    present::RunUntilIdle();
    ASSERT_EQ(scripts.Pending(), 0u);
    EXPECT_EQ(shown, types[1]) << "the type the editor chose last";
    EXPECT_EQ(next, types[2]);
    EXPECT_EQ(GetPrivateProfileIntW(L"Import", L"Format", 0, settings), 3)
        << "and the one chosen here is kept";
    EXPECT_NE(m_doc->Image(), nullptr);
}

// Without an image the dialogs used to put a generated photo on the page on OK.
TEST_F(HostImageMenus, TheImageMenuIsGreyedWithoutAnImageAndSpellsAsTheDialog) {
    HMENU popup = host::FindBarPopup(m_main, L"&Image");
    ASSERT_NE(popup, nullptr);
    const UINT items[] = {host::ID_IMAGE_AUTO_ENHANCE, host::ID_IMAGE_BRIGHT_CONTRAST,
                          host::ID_IMAGE_COLOUR_ADJUST};
    auto greyed = [&](UINT id) {
        SendMessageW(m_main, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 2);
        return (GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    for (UINT id : items) {
        EXPECT_TRUE(greyed(id)) << id;
        present::ModalScripts none;
        SendMessageW(m_main, WM_COMMAND, id, 0); // as a shortcut or a stale menu would
        present::RunUntilIdle();
        EXPECT_TRUE(none.Unscripted().empty()) << "a dialog opened without an image";
        EXPECT_EQ(m_doc->Image(), nullptr);
    }
    OpenImage(WriteImageFile());
    for (UINT id : items)
        EXPECT_FALSE(greyed(id)) << id;
    PressWithControl('Z');
    EXPECT_TRUE(greyed(host::ID_IMAGE_COLOUR_ADJUST)) << "the image taken off again";
    // The item and the dialog's caption spell the name alike.
    wchar_t item[64] = {}, caption[LCC_TEXT_CHARS] = {};
    GetMenuStringW(popup, host::ID_IMAGE_COLOUR_ADJUST, item, 64, MF_BYCOMMAND);
    LCC_LoadStringFromFile(caption, L"DODezOzi", L"IDS_COLORADJTITLE", 0);
    std::wstring plain = item;
    plain.erase(std::remove(plain.begin(), plain.end(), L'&'), plain.end());
    EXPECT_EQ(plain, std::wstring(caption) + L"...");
}

// The image dialog used to start in the working folder every time.
TEST_F(HostImageMenus, OpenImageStartsInTheFolderLastUsed) {
    const std::wstring first = WriteImageFile();
    std::filesystem::create_directories(m_root / "photos");
    std::filesystem::copy_file(std::string(first.begin(), first.end()), m_root / "photos/inside.bmp");
    auto listed = [&] {
        std::vector<std::wstring> names;
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            names = filedlgtest::ListedNames(dialog);
            present::PressKey(VK_ESCAPE);
        });
        SendMessageW(m_main, WM_COMMAND, host::ID_OPEN_IMAGE, 0);
        present::RunUntilIdle();
        return names;
    };
    const std::vector<std::wstring> atFirst = listed();
    EXPECT_NE(std::find(atFirst.begin(), atFirst.end(), L"photos"), atFirst.end()) << "the home folder";
    OpenImage(std::filesystem::path(m_root / "photos/inside.bmp").wstring());
    ASSERT_NE(m_doc->Image(), nullptr);
    EXPECT_EQ(listed(), std::vector<std::wstring>{L"inside.bmp"});
}

// Brightness typed into the dialog is applied to the opened image, and undo gives the file's pixels back.
TEST_F(HostImageMenus, BrightnessAndContrastApplyToTheOpenedImage) {
    OpenImage(WriteImageFile());
    ASSERT_EQ(PageColour(), kColour);
    present::ModalScripts scripts;
    scripts.Then([](HWND dialog) {
        HWND edit = GetDlgItem(dialog, IDC_BRIGHTNESS_EDIT);
        present::Click(edit, POINT{3, 3});
        SendMessageW(edit, EM_SETSEL, 0, -1);
        present::Type(L"40");
        HWND ok = GetDlgItem(dialog, IDOK);
        present::Click(ok, present::ClientCenter(ok));
    });
    SendMessageW(m_main, WM_COMMAND, host::ID_IMAGE_BRIGHT_CONTRAST, 0);
    present::RunUntilIdle();
    ASSERT_EQ(scripts.Pending(), 0u);
    const COLORREF brighter = PageColour();
    ASSERT_NE(brighter, CLR_INVALID);
    EXPECT_GT(GetRValue(brighter), GetRValue(kColour));
    EXPECT_GT(GetGValue(brighter), GetGValue(kColour));
    EXPECT_GT(GetBValue(brighter), GetBValue(kColour));
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_UNDO, 0);
    present::RunUntilIdle();
    EXPECT_EQ(PageColour(), kColour);
}

// The view's original shows the page's image, not the generated photo kept for a page without one.
TEST_F(HostImageMenus, ThumbnailViewShowsThePagesImage) {
    OpenImage(WriteImageFile());
    ASSERT_NE(m_doc->Image(), nullptr);
    COLORREF centre = CLR_INVALID;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        present::RunUntilIdle();
        HWND original = GetDlgItem(dialog, host::IDC_THUMB_ORIGINAL);
        CRect image;
        if (auto* button = dynamic_cast<CThumbButton*>(CWnd::FromHandlePermanent(original)))
            button->GetImageRect(&image, nullptr);
        const gdi::Surface shot = present::CaptureWindow(original);
        centre = gdi::ColorrefFromPixel(shot.At(image.CenterPoint().x, image.CenterPoint().y));
        ::EndDialog(dialog, IDCANCEL);
    });
    SendMessageW(m_main, WM_COMMAND, host::ID_THUMB_DIALOG, 0);
    present::RunUntilIdle();
    ASSERT_EQ(scripts.Pending(), 0u);
    EXPECT_EQ(centre, kColour);
}

} // namespace
