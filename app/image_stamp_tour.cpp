/*
 * Creates an image stamp through three nested dialogs and places it on the page.
 * AddImageStampInDialog writes a bitmap, picks a name the menu does not have yet, and lets
 * RunDialogs work the dialogs while the menu command is being handled. Afterwards it looks the
 * name up in the menu, sends the command of that entry and clicks the page. The lookup relies on
 * the menu having been rebuilt by the time the command returns. Screenshot failures inside the
 * dialogs are kept in Shots and examined once the dialogs have closed.
 */
#include "app/image_stamp_tour.h"

#include "app/main_window.h"
#include "app/manage_stamps.h"
#include "app/page_layout.h"
#include "app/stamp_layer.h"
#include "app/stamps_menu.h"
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

void ClickControl(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    present::Click(control, present::ClientCenter(control));
}

// PressKey and Type take no window, so the click has to give the edit box the focus first. The old
// text is deleted before typing, so an empty `text` leaves the box empty.
void TypeInto(HWND edit, const std::wstring& text) {
    present::Click(edit, present::ClientCenter(edit));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    present::PressKey(VK_DELETE);
    present::Type(text.c_str());
}

// A round seal in red on white, 160 x 100 at 96 dpi.
bool WriteSeal(const std::wstring& path) {
    PViz image;
    if (!image.CreateImage(1, 160, 100, 0, nullptr, 0, 0, 15, 0, 0))
        return false;
    BITMAPINFOHEADER* header = image.GetBIH();
    // 3780 pixels per metre times 0.0254 gives 96 dpi.
    header->biXPelsPerMeter = header->biYPelsPerMeter = 3780;
    auto* bits = reinterpret_cast<BYTE*>(header) + header->biSize;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) {
            // A row is 160 * 3 = 480 bytes, already a multiple of four, so it needs no padding. A
            // different width could need a padded stride.
            BYTE* p = bits + y * 480 + x * 3;
            // Scales x so that the 160 pixels of width span the same -50 to 49 as the height; the
            // circles below therefore come out as wide ovals.
            const int dx = (x - 80) * 10 / 16, dy = y - 50;
            const int r2 = dx * dx + dy * dy;
            // Ink is a ring between radii 40 and 46, and a chequer of 6-pixel cells within radius
            // 30. At (152, 50), dx is 45 and r2 is 2025, between 1600 and 2116, so that pixel is
            // on the ring.
            const bool ink = (r2 < 46 * 46 && r2 > 40 * 40) || (r2 < 30 * 30 && (x / 6 + y / 6) % 2 == 0);
            // The bytes of a pixel are stored blue, green, red.
            p[0] = p[1] = ink ? 30 : 255;
            p[2] = ink ? 200 : 255;
        }
    HGLOBAL block = image.GetHandle();
    return VIZ_SAVEDIB(&block, 1, 15, path.c_str()) != FALSE;
}

// The position in the Stamps menu of the stamp of that name, or -1 when there is none.
int StampMenuPosition(HWND mainWindow, const std::wstring& name) {
    HMENU bar = GetMenu(mainWindow);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        HMENU popup = GetSubMenu(bar, i);
        for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
            const UINT id = GetMenuItemID(popup, j);
            wchar_t text[128] = {};
            GetMenuStringW(popup, static_cast<UINT>(j), text, 128, MF_BYPOSITION);
            // The ID range keeps out other menus' items that happen to have the same text. The
            // result is the offset from kStampMenuBase, not the row j, so the caller gets the
            // command back by adding the base.
            if (id >= kStampMenuBase && id < ID_MANAGE_STAMPS && name == text)
                return static_cast<int>(id - kStampMenuBase);
        }
    }
    return -1;
}

// "Seal", numbered when an earlier tour left stamps of that name in the user's library.
std::wstring UnusedName(HWND mainWindow) {
    // With "Seal" and "Seal 2" in the menu, the third pass returns "Seal 3".
    for (int n = 1;; ++n) {
        std::wstring name = n == 1 ? L"Seal" : L"Seal " + std::to_wstring(n);
        if (StampMenuPosition(mainWindow, name) < 0)
            return name;
    }
}

// Collects screenshots from inside the dialog scripts. A failed one is only noted in `error`, so
// the script goes on and still closes its dialog.
struct Shots {
    TourContext& tour;
    std::string error;
    void Take(HWND window, const char* name) {
        const std::string path = tour.folder + "/" + name;
        if (present::SaveWindowPng(window, path, &error))
            tour.screenshots.push_back(path);
    }
};

// Drives the stamps dialog, the editor and the file dialog; true when each of them opened.
bool RunDialogs(TourContext& tour, Shots& shots, const std::wstring& image, const std::wstring& name) {
    int opened = 0;
    present::ModalScripts scripts;
    // The scripts stand in the order in which the dialogs open. Each later dialog opens inside a
    // click of the script before it, so they finish in reverse: file dialog, editor, stamps
    // dialog.
    scripts
        .Then([&](HWND stampsDialog) {
            ++opened;
            ClickControl(stampsDialog, IDC_NEWBITMAP);
            shots.Take(stampsDialog, "stamps-dialog-image.png");
            ClickControl(stampsDialog, IDOK);
        })
        .Then([&](HWND editor) {
            ++opened;
            ClickControl(editor, IDC_BROWSE);
            // Typed after Browse has returned, so that it replaces any name set by choosing the
            // file.
            TypeInto(GetDlgItem(editor, IDC_EDIT_NAME), name);
            shots.Take(editor, "image-stamp-editor.png");
            ClickControl(editor, IDOK);
        })
        .Then([&](HWND files) {
            ++opened;
            TypeInto(GetDlgItem(files, edt1), image);
            present::PressKey(VK_RETURN);
        });
    SendMessageW(tour.mainWindow, WM_COMMAND, ID_MANAGE_STAMPS, 0);
    // The count alone would miss an extra dialog that had no script, such as a message box.
    return opened == 3 && scripts.Unscripted().empty();
}

} // namespace

bool AddImageStampInDialog(TourContext& tour) {
    HWND pageView = PageViewOf(tour.mainWindow);
    const std::filesystem::path folder = std::filesystem::path(tour.folder) / "images";
    // The error is not examined here: if the folder is missing, writing the seal fails and stops
    // the step.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::wstring image = (folder / "seal.bmp").wstring();
    if (!pageView || !WriteSeal(image))
        return Fail(tour, "the seal image could not be written");
    const std::wstring name = UnusedName(tour.mainWindow);
    Shots shots{tour, {}};
    if (!RunDialogs(tour, shots, image, name))
        return Fail(tour,
                    "the stamps dialog, the image stamp editor and the image file dialog did not all open");
    if (!shots.error.empty())
        return Fail(tour, shots.error);
    const int position = StampMenuPosition(tour.mainWindow, name);
    if (position < 0)
        return Fail(tour, "the new image stamp is not in the rebuilt Stamps menu");
    SendMessageW(tour.mainWindow, WM_COMMAND, kStampMenuBase + static_cast<UINT>(position), 0);
    if (!HasPendingStamp(pageView))
        return Fail(tour, "the new image stamp did not load from the menu");
    RECT client{};
    GetClientRect(pageView, &client);
    // GetClientRect sets left and top to zero, so right and bottom are the width and height.
    const RECT page = LayoutPage(client.right, client.bottom).page;
    const size_t before = PlacedStampCount(pageView);
    // Half way across and seven tenths down the page. For a page from x = 20 to 420 the click
    // lands at 20 + 400 * 5 / 10 = 220.
    present::Click(pageView, {page.left + (page.right - page.left) * 5 / 10,
                              page.top + (page.bottom - page.top) * 7 / 10});
    present::RunUntilIdle();
    if (PlacedStampCount(pageView) != before + 1)
        return Fail(tour, "the click did not place the new image stamp");
    shots.Take(pageView, "image-stamp-placed.png");
    return shots.error.empty() ? true : Fail(tour, shots.error);
}

} // namespace host
