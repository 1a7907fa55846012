/*
 * Runs a fixed table of steps over one TourContext, which carries the main window in and the
 * screenshot paths and error text out. The steps share the window's state, so their order counts:
 * the window is shown before it is clicked, and the undo comes after the colour adjustment it
 * takes back. A step reports failure by setting tour.error and returning false, upon which RunTour
 * logs the step's name and stops.
 */
#include "app/tour/tour.h"

#include "app/page/page_layout.h"
#include "app/page/page_view.h"
#include "app/shell/main_window.h"
#include "app/tour/image_menu_tour.h"
#include "app/tour/image_tour.h"
#include "app/tour/manage_stamps_tour.h"
#include "app/tour/sample_tour.h"
#include "app/tour/stamp_tour.h"
#include "app/tour/thumb_tour.h"
#include "platform/present/driver.h"
#include "platform/present/png_io.h"
#include "platform/present/sdl_presenter.h"
#include "platform/windows.h"

#include <ostream>

namespace host {
namespace {

// Returns false in every case, so a step can record its reason and leave in one statement.
bool Fail(TourContext& tour, const std::string& why) {
    tour.error = why;
    return false;
}

bool ShowMainWindow(TourContext& tour) {
    ShowWindow(tour.mainWindow, SW_SHOW);
    UpdateWindow(tour.mainWindow);
    // Lets pending messages run out before the next step clicks or captures the window.
    present::RunUntilIdle();
    return IsWindowVisible(tour.mainWindow) ? true : Fail(tour, "the main window is not visible");
}

// A point a third of the way into the sheet, away from its edges and its centre.
POINT PointOnPage(HWND pageView) {
    RECT client{0, 0, 0, 0};
    GetClientRect(pageView, &client);
    RECT page = LayoutPage(client.right, client.bottom).page;
    // For a page from 30 to 330 across, x is 30 + 300 / 3 = 130.
    return {page.left + (page.right - page.left) / 3, page.top + (page.bottom - page.top) / 3};
}

bool ClickInPage(TourContext& tour) {
    HWND pageView = PageViewOf(tour.mainWindow);
    if (!pageView)
        return Fail(tour, "the main window has no page view");
    POINT target = PointOnPage(pageView);
    present::Click(pageView, target);
    POINT got{0, 0};
    // Reads the point back from the page view, which proves that the click was handled there and
    // not merely sent. The comparison below is exact, so a shift of one pixel between the two
    // coordinate systems fails the step.
    if (!PageInsertionPoint(pageView, &got))
        return Fail(tour, "the click did not reach the page");
    if (got.x != target.x || got.y != target.y)
        return Fail(tour, "the click reached the page at (" + std::to_string(got.x) + "," +
                              std::to_string(got.y) + ") instead of (" + std::to_string(target.x) + "," +
                              std::to_string(target.y) + ")");
    return true;
}

bool Save(TourContext& tour, const gdi::Surface& pixels, const std::string& name) {
    std::string path = tour.folder + "/" + name;
    std::string error;
    if (!present::WritePng(pixels, path, &error))
        return Fail(tour, error);
    // Added only after the write succeeded, so a failed save leaves no path in the list.
    tour.screenshots.push_back(path);
    return true;
}

// With real windows the tour also keeps what the screen was given, so that it can be compared with
// the window manager's own pixels.
bool ScreenshotMainWindow(TourContext& tour) {
    if (!Save(tour, present::CaptureWindow(tour.mainWindow), "main.png") ||
        !Save(tour, present::CaptureWindow(PageViewOf(tour.mainWindow)), "page.png"))
        return false;
    // Without a presenter there is no screen to read back, and the two captures above complete the
    // step.
    if (!tour.sdl)
        return true;
    gdi::Surface shown;
    if (!tour.sdl->ReadShown(tour.mainWindow, &shown))
        return Fail(tour, "the main window is not on the screen");
    return Save(tour, shown, "main-shown.png");
}

// A new step belongs after those whose result it needs. The photograph goes on the page before the
// three adjustment steps, and the undo stays directly behind the colour adjustment.
constexpr TourStep kSteps[] = {
    {"show the main window", ShowMainWindow},
    {"click in the page", ClickInPage},
    {"screenshot the main window and its page", ScreenshotMainWindow},
    {"open the sample dialog and screenshot it", ScreenshotSampleDialog},
    {"place a text and an image stamp and screenshot the page", PlaceStampsOnPage},
    {"zoom, drag and click the thumbnail view, with a screenshot after each", TourThumbnailView},
    {"open an image through the image file dialog with its preview", OpenImageOnPage},
    {"add a text stamp in the stamps dialog and place it", ManageStampsInDialog},
    {"show a photograph on the page", ShowTourPhoto},
    {"choose a variant in Auto Enhance and apply it", TourAutoEnhance},
    {"drag and type in Brightness/Contrast and apply it", TourBrightContrast},
    {"click the wheel in Colour Adjustment and apply it", TourColourAdjust},
    {"undo the colour adjustment", TourUndoImageChange},
};

} // namespace

// The span refers to a table with static storage, so callers may keep it.
std::span<const TourStep> TourSteps() {
    return kSteps;
}

// Screenshots taken before a failure stay listed in the context.
bool RunTour(TourContext& tour, std::ostream& log) {
    for (const TourStep& step : TourSteps()) {
        if (!step.run(tour)) {
            log << "tour step \"" << step.name << "\" failed: " << tour.error << "\n";
            return false;
        }
    }
    return true;
}

} // namespace host
