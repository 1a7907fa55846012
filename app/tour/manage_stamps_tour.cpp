/*
 * Adds a text stamp and an image stamp through the stamps dialog, then places both on the page
 * from the menu. Five scripts, queued in the order the dialogs open, work the nested dialogs;
 * names not yet in the library are chosen first, so the new stamps can be found again by name.
 * PlaceFromMenu then looks each one up in the menu, loads it with its command and clicks the page.
 * Screenshot failures gather in Shots and are reported once the dialogs are closed.
 */
#include "app/tour/manage_stamps_tour.h"

#include "app/base/commands.h"
#include "app/menus/stamps_menu.h"
#include "app/page/page_layout.h"
#include "app/page/stamp_layer.h"
#include "app/shell/main_window.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/comdlg/file/filedlg.h"
#include "platform/comdlg/font/font_dialog.h"
#include "platform/present/driver.h"
#include "platform/windows.h"
#include "resources/resource_ids.h"
#include "stamps/stampfile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace host {
namespace {

using namespace comdlg::font;

bool Fail(TourContext& tour, const std::string& why) {
    tour.error = why;
    return false;
}

// The control is clicked in its own client coordinates, so its place in the dialog does not
// matter.
void ClickControl(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    present::Click(control, present::ClientCenter(control));
}

void TypeInto(HWND dialog, int id, const wchar_t* text) {
    ClickControl(dialog, id);
    // With everything selected, the typed text replaces what the field held.
    SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1);
    present::Type(text);
}

void ClickListEntry(HWND dialog, int id, const wchar_t* text) {
    HWND list = GetDlgItem(dialog, id);
    LRESULT index = SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    // An entry that is not listed leaves the selection as it was, without an error.
    if (index < 0)
        return;
    // The item is scrolled into view first; the rectangle of an item outside the visible part
    // would put the click outside the list.
    SendMessageW(list, LB_SETTOPINDEX, WPARAM(index), 0);
    RECT r{};
    SendMessageW(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    present::Click(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The name, numbered when an earlier tour left a stamp of that name in the library.
std::wstring FreshStampName(const std::wstring& base) {
    // If nothing can be read the list stays empty, and the plain base name is returned.
    std::vector<stamps::StoredStamp> stored;
    stamps::ReadStampFile(stamps::StampFilePath(),
                          [&stored](CArchive& ar) { stamps::ReadAllStamps(ar, stored); });
    for (int n = 1;; ++n) {
        // The first try is the bare name, then the numbers start at 2: "Checked seal", "Checked
        // seal 2", "Checked seal 3".
        std::wstring name = n == 1 ? base : base + L" " + std::to_wstring(n);
        bool taken = false;
        // The comparison ignores case, so names that differ only in case count as the same.
        for (const stamps::StoredStamp& s : stored)
            taken = taken || lstrcmpiW(s.strName, name.c_str()) == 0;
        if (!taken)
            return name;
    }
}

// A seal for the image stamp: a red ring with a bar across on white, 160 x 80 at 96 dpi.
bool WriteSeal(const std::wstring& path) {
    PViz image;
    if (!image.CreateImage(viz::kImageTrueColor, 160, 80, 0, nullptr, 0, 0, 15, 0, 0))
        return false;
    RECT all = {0, 0, 160, 80}, ring = {4, 4, 156, 76}, inside = {10, 10, 150, 70}, bar = {24, 34, 136, 46};
    // The order of the fills makes the shape, as each covers the one before. The inner rectangle
    // is 6 pixels smaller on every side than the ring's, which leaves a 6-pixel band.
    image.FillRect(&all, 0xFFFFFF);
    image.FillRect(&ring, 0xC02020);
    image.FillRect(&inside, 0xFFFFFF);
    image.FillRect(&bar, 0xC02020);
    HGLOBAL block = image.GetHandle();
    return VIZ_SAVEDIB(&block, 1, 15, path.c_str()) != FALSE;
}

// The position of the stamp of that name in the Stamps menu, or -1.
int MenuPosition(HWND mainWindow, const std::wstring& name) {
    // Looks through the pop-ups directly on the bar. The result is the command's offset from
    // kStampMenuBase, not the row in the pop-up, so PlaceFromMenu can add the base again to get
    // the command.
    HMENU bar = GetMenu(mainWindow);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        HMENU popup = GetSubMenu(bar, i);
        for (int j = 0; popup && j < GetMenuItemCount(popup); ++j) {
            wchar_t text[128] = {};
            GetMenuStringW(popup, static_cast<UINT>(j), text, 128, MF_BYPOSITION);
            // The range keeps out other commands with the same text. An item that opens a submenu
            // has the id -1, which as an unsigned value lies above the range.
            if (GetMenuItemID(popup, j) >= kStampMenuBase && GetMenuItemID(popup, j) < ID_STAMPS_MANAGE &&
                name == text)
                return static_cast<int>(GetMenuItemID(popup, j) - kStampMenuBase);
        }
    }
    return -1;
}

// Take records a failure instead of stopping, so the scripts can go on and close their dialogs.
// The caller must look at error afterwards.
struct Shots {
    TourContext& tour;
    std::string error;
    void Take(HWND window, const char* name) {
        std::string path = tour.folder + "/" + name;
        if (!present::SaveWindowPng(window, path, &error))
            return;
        tour.screenshots.push_back(path);
    }
};

// Drives the stamps dialog through Add Text (the editor and its font dialog) and Add Image (the
// editor and its file dialog); true when each of the five opened.
bool RunDialogs(TourContext& tour, Shots& shots, const std::wstring& textName, const std::wstring& sealFile) {
    int opened = 0;
    present::ModalScripts scripts;
    // Each script waits inside a click while the dialog opened by that click runs the next script.
    // The order is therefore stamps dialog, text editor, font dialog, image editor, file dialog,
    // and it must follow the clicks below.
    scripts
        .Then([&](HWND stampsDialog) {
            ++opened;
            ClickControl(stampsDialog, IDC_NEWTEXT);
            ClickControl(stampsDialog, IDC_NEWBITMAP);
            // Both editors have closed by now, so the shot is taken after the two additions.
            shots.Take(stampsDialog, "stamps-dialog.png");
            ClickControl(stampsDialog, IDOK);
        })
        .Then([&](HWND editor) {
            ++opened;
            TypeInto(editor, IDC_EDIT_NAME, textName.c_str());
            TypeInto(editor, IDC_EDIT_STAMPTEXT, L"Checked ");
            ClickControl(editor, IDC_DATE);
            ClickControl(editor, IDC_FONT);
            shots.Take(editor, "text-stamp-editor.png");
            ClickControl(editor, IDOK);
        })
        .Then([&](HWND font) {
            ++opened;
            ClickListEntry(font, IDC_FONT_FACE_LIST, L"DejaVu Sans");
            ClickListEntry(font, IDC_FONT_STYLE_LIST, L"Bold");
            TypeInto(font, IDC_FONT_SIZE_EDIT, L"20");
            // The arrow keys go to the window with the focus, so the colour list needs it first.
            SetFocus(GetDlgItem(font, IDC_FONT_COLOR));
            for (int i = 0; i < 4; ++i) // black to navy
                present::PressKey(VK_DOWN);
            shots.Take(font, "font-dialog.png");
            ClickControl(font, IDOK);
        })
        .Then([&](HWND editor) {
            ++opened;
            ClickControl(editor, IDC_BROWSE); // the name comes from the file's title
            shots.Take(editor, "image-stamp-editor.png");
            ClickControl(editor, IDOK);
        })
        .Then([&](HWND files) {
            ++opened;
            // A full path is typed, so the folder that the dialog happens to show does not matter.
            TypeInto(files, edt1, sealFile.c_str());
            present::PressKey(VK_RETURN);
        });
    SendMessageW(tour.mainWindow, WM_COMMAND, ID_STAMPS_MANAGE, 0);
    // The count shows that all five scripts ran; the second test also fails the run if
    // Unscripted() reports anything.
    return opened == 5 && scripts.Unscripted().empty();
}

bool PlaceFromMenu(TourContext& tour, HWND pageView, const std::wstring& name, int tenthX, int tenthY) {
    const int position = MenuPosition(tour.mainWindow, name);
    if (position < 0)
        return Fail(tour, "a stamp added in the dialog is not in the rebuilt Stamps menu");
    SendMessageW(tour.mainWindow, WM_COMMAND, kStampMenuBase + static_cast<UINT>(position), 0);
    // Choosing a stamp only makes it pending; the click on the page below is what places it.
    if (!HasPendingStamp(pageView))
        return Fail(tour, "a stamp added in the dialog did not load from the menu");
    RECT client{};
    GetClientRect(pageView, &client);
    RECT page = LayoutPage(client.right, client.bottom).page;
    const size_t before = PlacedStampCount(pageView);
    // Multiplying before dividing keeps the fraction: on a page from 100 to 500, tenthX = 5 gives
    // 100 + 400 * 5 / 10 = 300.
    present::Click(pageView, {page.left + (page.right - page.left) * tenthX / 10,
                              page.top + (page.bottom - page.top) * tenthY / 10});
    present::RunUntilIdle();
    // The count must rise by exactly one.
    return PlacedStampCount(pageView) == before + 1 ? true : Fail(tour, "the click did not place the stamp");
}

} // namespace

bool ManageStampsInDialog(TourContext& tour) {
    HWND pageView = PageViewOf(tour.mainWindow);
    if (!pageView)
        return Fail(tour, "the main window has no page view");
    // Both names must be new, because MenuPosition stops at the first match and would otherwise
    // find a stamp left by an earlier run.
    const std::wstring textName = FreshStampName(L"Checked (date)");
    const std::wstring sealName = FreshStampName(L"Checked seal");
    // The image editor names the stamp after the file's title, so the file carries the name that
    // is looked up in the menu later.
    const std::filesystem::path sealFile =
        std::filesystem::path(tour.folder) / "stamp-images" / (sealName + L".bmp");
    std::error_code ignored;
    std::filesystem::create_directories(sealFile.parent_path(), ignored);
    if (!WriteSeal(sealFile.wstring()))
        return Fail(tour, "the seal image could not be written");
    Shots shots{tour, {}};
    if (!RunDialogs(tour, shots, textName, sealFile.wstring()))
        return Fail(tour,
                    "the stamps dialog, its two editors, the font and the file dialog did not all open");
    if (!shots.error.empty())
        return Fail(tour, shots.error);
    // PlaceFromMenu has already recorded the reason, and the second stamp is not tried when the
    // first fails.
    if (!PlaceFromMenu(tour, pageView, textName, 1, 6) || !PlaceFromMenu(tour, pageView, sealName, 5, 7))
        return false;
    shots.Take(pageView, "stamps-managed.png");
    return shots.error.empty() ? true : Fail(tour, shots.error);
}

} // namespace host
