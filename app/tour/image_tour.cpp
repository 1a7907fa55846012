/*
 * Writes four generated bitmaps, opens one of them through the File menu's dialog and checks that
 * it reaches the page. A script queued beforehand works the dialog: it goes to the folder, turns
 * the preview on, picks the file and accepts it. Failures inside the script are kept in a local
 * string and reported after the dialog has closed, because the menu command returns only then.
 */
#include "app/tour/image_tour.h"

#include "app/base/commands.h"
#include "app/menus/file_menu.h"
#include "app/page/page_image.h"
#include "app/shell/main_window.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/comdlg/file/filedlg.h"
#include "platform/present/driver.h"
#include "platform/windows.h"
#include "resources/resource_ids.h"

#include <filesystem>
#include <string>

namespace host {
namespace {

bool Fail(TourContext& tour, const std::string& why) {
    tour.error = why;
    return false;
}

// A picture of bands and a disc in the colours of `seed`, so each file looks different.
bool WriteImage(const std::wstring& path, int width, int height, int seed) {
    PViz image;
    if (!image.CreateImage(viz::kImageTrueColor, width, height, 0, nullptr, 0, 0, 15, 0, 0))
        return false;
    BITMAPINFOHEADER* header = image.GetBIH();
    // 3780 pixels per metre is 96 dpi, so seeds 0, 1 and 2 give 96, 192 and 288 dpi, and seed 3 is
    // back at 96.
    header->biXPelsPerMeter = header->biYPelsPerMeter = 3780 * (1 + seed % 3);
    // A true-colour bitmap has no colour table here, so the pixels follow the header directly.
    auto* bits = reinterpret_cast<BYTE*>(header) + header->biSize;
    // DIB rows are padded to a multiple of 4 bytes: a width of 321 needs 963 bytes and takes 964.
    // The widths used below need no padding.
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up, so y = 0, the top of the picture, goes into the last row.
            BYTE* p = bits + (height - 1 - y) * stride + x * 3;
            const int dx = x - width / 2, dy = y - height / 2;
            // Compares squares to avoid a root; at a height of 300 the radius is 100.
            const bool disc = dx * dx + dy * dy < (height / 3) * (height / 3);
            // Bytes run blue, green, red. With seeds 0 to 3 the disc's colours and the red bands
            // stay within a byte (red reaches 120 + 120 = 240), while the green ramp is meant to
            // wrap.
            p[0] = BYTE(disc ? 40 * seed : x * 255 / width);
            p[1] = BYTE(disc ? 220 - 30 * seed : (y * 255 / height + 60 * seed) & 0xFF);
            p[2] = BYTE(disc ? 250 : ((x / 24 + y / 24) % 2) * 120 + 40 * seed);
        }
    HGLOBAL block = image.GetHandle();
    return VIZ_SAVEDIB(&block, 1, 15, path.c_str()) != FALSE;
}

bool WriteImages(const std::filesystem::path& folder) {
    std::error_code ignored;
    // The error code is dropped because an existing folder is fine, and a folder that could not be
    // made shows up when the first image fails to save.
    std::filesystem::create_directories(folder, ignored);
    const struct {
        const char* name;
        int width, height;
    } files[] = {{"beach.bmp", 480, 320},
                 {"garden.bmp", 400, 300},
                 {"harbour.bmp", 320, 400},
                 {"sunset.bmp", 360, 240}};
    int seed = 0;
    for (const auto& file : files)
        if (!WriteImage((folder / file.name).wstring(), file.width, file.height, seed++))
            return false;
    return true;
}

// The list item's centre, in the list's client coordinates; false when the name is not listed.
bool EntryPoint(HWND list, const wchar_t* name, POINT* at) {
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = name;
    // Starting from -1 searches the list from its first item.
    const int index = int(SendMessageW(list, LVM_FINDITEMW, WPARAM(-1), reinterpret_cast<LPARAM>(&find)));
    RECT r{};
    // The message reads the wanted part of the item from left and then overwrites the whole
    // rectangle with the answer.
    r.left = LVIR_LABEL;
    if (index < 0 || !SendMessageW(list, LVM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)))
        return false;
    *at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
}

// The click gives the edit the focus, which the key presses need. The old text is deleted
// separately, so an empty string would clear the field too.
void TypeInto(HWND edit, const std::wstring& text) {
    present::Click(edit, POINT{3, 3});
    SendMessageW(edit, EM_SETSEL, 0, -1);
    present::PressKey(VK_DELETE);
    present::Type(text.c_str());
}

} // namespace

bool OpenImageOnPage(TourContext& tour) {
    HWND pageView = PageViewOf(tour.mainWindow);
    const std::filesystem::path folder = std::filesystem::path(tour.folder) / "images";
    if (!pageView || !WriteImages(folder))
        return Fail(tour, "the tour's images could not be written");
    const std::string shot = tour.folder + "/open-image.png";
    std::string error;
    bool opened = false;
    {
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            opened = true;
            TypeInto(GetDlgItem(dialog, edt1), folder.wstring());
            // Return on a folder path moves the dialog into that folder and does not close it; the
            // list is read after that.
            present::PressKey(VK_RETURN);
            HWND check = present::FindById(dialog, IDC_PREVIEW_CHECK);
            // A click toggles the box, so it is sent only when the preview is off.
            if (check && SendMessageW(check, BM_GETCHECK, 0, 0) != BST_CHECKED)
                present::Click(check, POINT{4, 8});
            HWND list = GetDlgItem(dialog, lst1);
            POINT at{};
            if (!EntryPoint(list, L"garden.bmp", &at)) {
                error = "the image folder does not list garden.bmp";
                // The dialog has to be closed on each failing path, or the command that opened it
                // would not return.
                return present::PressKey(VK_ESCAPE);
            }
            present::Click(list, at);
            if (!present::SaveWindowPng(dialog, shot, &error))
                return present::PressKey(VK_ESCAPE);
            // With garden.bmp selected, this Return accepts the file and ends the dialog.
            present::PressKey(VK_RETURN);
        });
        SendMessageW(tour.mainWindow, WM_COMMAND, MAKEWPARAM(ID_OPEN_IMAGE, 0), 0);
        present::RunUntilIdle();
    }
    if (!opened)
        return Fail(tour, "File > Open Image did not open the image file dialog");
    if (!error.empty())
        return Fail(tour, error);
    tour.screenshots.push_back(shot);
    // A closed dialog does not prove that the image was loaded, so the page itself is asked.
    if (!PageHasImage(pageView))
        return Fail(tour, "the chosen image is not on the page");
    const std::string page = tour.folder + "/page-image.png";
    if (!present::SaveWindowPng(pageView, page, &error))
        return Fail(tour, error);
    tour.screenshots.push_back(page);
    return true;
}

} // namespace host
