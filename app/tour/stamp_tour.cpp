/*
 * Places two stamps on the page by way of the Stamps menu: the first in the stamp file and a dated
 * text stamp. The text stamp is added to the file if it is not there yet, and the menu is then
 * rebuilt, so that a position in the file is also a row in the menu. For each stamp the menu is
 * opened by mouse, the row is chosen by keyboard, and a click on the page puts the pending stamp
 * down.
 */
#include "app/tour/stamp_tour.h"

#include "app/menus/stamps_menu.h"
#include "app/page/page_layout.h"
#include "app/page/stamp_layer.h"
#include "app/shell/main_window.h"
#include "platform/present/driver.h"
#include "platform/user/menus.h"
#include "platform/windows.h"
#include "stamps/getstamp.h"
#include "stamps/stampwriter.h"

#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

// The raw text, placeholder included, is how a later run recognises the stamp; changing it makes
// the next run add another one.
const wchar_t kTourTextStamp[] = L"Received %d";

bool Fail(TourContext& tour, const std::string& why) {
    tour.error = why;
    return false;
}

// Adds the tour's text stamp to the stamp file unless an earlier tour did; its position in *position.
bool AppendTextStamp(int* position) {
    std::vector<stamps::StoredStamp> stored;
    // A file that cannot be read ends the step before anything is written.
    if (!stamps::ReadStampFile(stamps::StampFilePath(),
                               [&stored](CArchive& ar) { stamps::ReadAllStamps(ar, stored); }))
        return false;
    CStampFileWriter writer;
    for (size_t i = 0; i < stored.size(); ++i) {
        // The cast gives null for stamps of other kinds, which are simply carried over.
        auto* text = dynamic_cast<CUAOTextStamp*>(stored[i].pStamp.get());
        if (text && text->m_strRawText == kTourTextStamp) {
            *position = static_cast<int>(i);
            // The stamp is already there, so the file is left alone and the half-filled writer is
            // dropped.
            return true;
        }
        // Stored records go into the writer first and in their old order, so they keep their
        // positions and the new stamp comes last.
        writer.AddRecord(stored[i].dwType, stored[i].strName, *stored[i].pStamp);
    }
    LOGFONTW lf{};
    lf.lfHeight = -28;
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    CString text(kTourTextStamp);
    CUAOTextStamp stamp(&lf, &text, RGB(30, 80, 170), 0);
    stamp.m_rcPos = CRect(0, 0, 0, 0);
    *position = static_cast<int>(writer.GetRecordCount());
    // The position was taken before this call, so it is the index of the new record: with 8 stored
    // stamps it is 8.
    writer.AddRecord(STAMP_TYPE_TEXT, L"Received (date)", stamp);
    return writer.Commit(stamps::StampFilePath(), 0) != FALSE;
}

// A point at the given twentieths of the sheet's width and height.
POINT PagePoint(HWND pageView, int x20, int y20) {
    RECT client{0, 0, 0, 0};
    GetClientRect(pageView, &client);
    RECT page = LayoutPage(client.right, client.bottom).page;
    // Multiplying first keeps the fraction: on a sheet 400 wide, x20 = 2 lies 40 from its left
    // edge.
    return {page.left + (page.right - page.left) * x20 / 20, page.top + (page.bottom - page.top) * y20 / 20};
}

// The bar position of the Stamps pop-up, found by its title.
int StampsBarPosition(HWND mainWindow) {
    HMENU bar = GetMenu(mainWindow);
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
        wchar_t title[32] = {};
        GetMenuStringW(bar, static_cast<UINT>(i), title, 32, MF_BYPOSITION);
        // The title is compared with its ampersand, as the menu stores it, so a change of the
        // access key must be made here too.
        if (std::wstring(title) == L"S&tamps")
            return i;
    }
    return -1;
}

// Opens the Stamps menu with a click on its title, as a user would, and picks the item at position
// with the arrow keys; the open menu is saved as shotName when one is given.
bool ChooseFromMenu(TourContext& tour, int position, const std::string& shotName) {
    const int barPosition = StampsBarPosition(tour.mainWindow);
    RECT title{};
    // The position is tested first, so that -1 is never turned into an unsigned index.
    if (barPosition < 0 ||
        !GetMenuItemRect(tour.mainWindow, GetMenu(tour.mainWindow), static_cast<UINT>(barPosition), &title))
        return Fail(tour, "the main window has no Stamps menu");
    bool opened = false;
    std::string error;
    {
        present::ModalScripts scripts;
        // Queued before the click, because the open menu runs its own loop and the click returns
        // only after it closes.
        scripts.Then([&](HWND popup) {
            opened = true;
            // Escape closes the menu after a failed shot, so that the click can return.
            if (!shotName.empty() && !present::SaveWindowPng(popup, tour.folder + "/" + shotName, &error))
                return present::PressKey(VK_ESCAPE);
            // A menu opened by mouse has no row highlighted, so the first Down reaches row 0 and
            // position 3 takes four presses. This counts on the stamps being the first rows.
            for (int i = 0; i <= position; ++i)
                present::PressKey(VK_DOWN);
            present::PressKey(VK_RETURN);
        });
        POINT onTitle{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
        // GetMenuItemRect answers in screen coordinates, and the click is given relative to the
        // main window.
        ScreenToClient(tour.mainWindow, &onTitle);
        present::Click(tour.mainWindow, onTitle);
        present::RunUntilIdle();
    }
    if (!opened)
        return Fail(tour, "the Stamps menu did not open");
    if (!error.empty())
        return Fail(tour, error);
    if (!shotName.empty())
        tour.screenshots.push_back(tour.folder + "/" + shotName);
    return true;
}

bool ChooseAndPlace(TourContext& tour, HWND pageView, int position, POINT at, const std::string& menuShot) {
    if (!ChooseFromMenu(tour, position, menuShot))
        return false;
    // Shows that the keys reached a stamp and loaded it; without this check a wrong row would only
    // surface as a click that places nothing.
    if (!HasPendingStamp(pageView))
        return Fail(tour, "stamp " + std::to_string(position) + " did not load from the menu");
    const size_t before = PlacedStampCount(pageView);
    present::Click(pageView, at);
    present::RunUntilIdle();
    return PlacedStampCount(pageView) == before + 1 ? true : Fail(tour, "the click did not place the stamp");
}

} // namespace

bool PlaceStampsOnPage(TourContext& tour) {
    HWND pageView = PageViewOf(tour.mainWindow);
    int textPosition = -1;
    if (!pageView)
        return Fail(tour, "the main window has no page view");
    // The menu is rebuilt after the file has changed, otherwise it would have no row at
    // textPosition for a new stamp.
    if (!AppendTextStamp(&textPosition) || !InstallStampsMenu(tour.mainWindow))
        return Fail(tour, "the text stamp could not be added to the stamp file");
    // Only the first call saves the open menu; the empty name skips the shot for the second.
    if (!ChooseAndPlace(tour, pageView, 0, PagePoint(pageView, 1, 2), "stamps-menu.png") ||
        !ChooseAndPlace(tour, pageView, textPosition, PagePoint(pageView, 2, 8), ""))
        return false;
    const std::string path = tour.folder + "/stamps.png";
    std::string error;
    if (!present::SaveWindowPng(pageView, path, &error))
        return Fail(tour, error);
    tour.screenshots.push_back(path);
    return true;
}

} // namespace host
