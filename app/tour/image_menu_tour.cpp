/*
 * Drives the Image menu's dialogs with simulated input and checks that each one changes the page's
 * picture. ShowTourPhoto puts a picture on the page first; each adjustment then goes through
 * RunAdjustment, which sends the menu command, lets a script work the dialog and saves two
 * screenshots. The undo step needs an adjustment to have gone before it. All steps share the
 * TourContext, which gathers the screenshot paths and the text of a failure.
 */
#include "app/tour/image_menu_tour.h"

#include "app/base/commands.h"
#include "app/menus/image_menu.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/samples/thumb_photo.h"
#include "app/shell/main_window.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/present/driver.h"
#include "platform/windows.h"
#include "resources/resource_ids.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace host {
namespace {

// Returns false so that a caller can record the reason and leave in one statement.
bool Fail(TourContext& tour, const std::string& why) {
    tour.error = why;
    return false;
}

// A photograph of the public test corpus beside the sources; empty when there is none.
std::string CorpusPhoto() {
    std::filesystem::path corpus;
    // A variable that is set but empty counts as unset and falls back to the folder beside the
    // sources.
    if (const char* dir = std::getenv("DOD_CORPUS_DIR"); dir && *dir)
        corpus = dir;
    else
        corpus = std::filesystem::path(DOD_SOURCE_DIR) / ".." / "shared" / "corpus";
    std::filesystem::path photo = corpus / "libjpeg-turbo-testimages" / "testorig.jpg";
    return std::filesystem::exists(photo) ? photo.string() : std::string();
}

// The result serves as an identity: callers compare addresses to see whether a command put another
// picture on the page.
PViz* PageImage(HWND pageView) {
    CPageDocument* document = PageDocumentOf(pageView);
    return document ? document->Image() : nullptr;
}

bool SaveShot(TourContext& tour, HWND hwnd, const std::string& name) {
    std::string path = tour.folder + "/" + name, error;
    if (!present::SaveWindowPng(hwnd, path, &error))
        return Fail(tour, error);
    tour.screenshots.push_back(path);
    return true;
}

// Runs an Image command with `act` driving its dialog; the dialog is saved as `shot` before OK, and
// the page after it as `pageShot`. The page's picture must have changed.
bool RunAdjustment(TourContext& tour, UINT command, const std::function<void(HWND)>& act, const char* shot,
                   const char* pageShot) {
    HWND page = PageViewOf(tour.mainWindow);
    PViz* before = PageImage(page);
    bool opened = false, saved = false;
    {
        present::ModalScripts scripts;
        // The script must be queued before the command is sent, because the modal dialog keeps
        // SendMessageW from returning until it is closed. The captured locals outlive the script,
        // as the inner block ends first.
        scripts.Then([&](HWND dialog) {
            opened = true;
            act(dialog);
            // Lets the messages caused by the input be handled, so that the shot shows the new
            // setting.
            present::RunUntilIdle();
            saved = SaveShot(tour, dialog, shot);
            // OK is clicked even when the shot failed, since the dialog has to close for the
            // command to return; the failure is dealt with afterwards.
            present::Click(dialog, present::ControlCenter(dialog, IDOK));
        });
        SendMessageW(tour.mainWindow, WM_COMMAND, command, 0);
    }
    if (!opened)
        return Fail(tour, std::string("the dialog of ") + shot + " did not open");
    // SaveShot has already put its reason into the tour, so nothing is added here.
    if (!saved)
        return false;
    if (PageImage(page) == before)
        return Fail(tour, std::string("OK in ") + shot + " left the page's picture as it was");
    return SaveShot(tour, page, pageShot);
}

} // namespace

bool ShowTourPhoto(TourContext& tour) {
    HWND page = PageViewOf(tour.mainWindow);
    auto photo = std::make_unique<PViz>();
    std::string path = CorpusPhoto();
    std::wstring wide(path.begin(), path.end());
    // The generated picture stands in both when the corpus photo is absent and when it cannot be
    // opened.
    if (path.empty() || !VIZ_OpenImage2VIZ(wide.c_str(), photo.get(), 15, 0))
        photo = GeneratePhoto(640, 480);
    if (!photo)
        return Fail(tour, "no photograph for the page");
    CPageDocument* document = PageDocumentOf(page);
    if (!document)
        return Fail(tour, "the main window has no page");
    // The document takes ownership here; photo is empty from this point on.
    document->SetImage(std::move(photo));
    return SaveShot(tour, page, "image-page.png");
}

// Clicks the seventh variant (level 0.875).
bool TourAutoEnhance(TourContext& tour) {
    return RunAdjustment(
        tour, ID_IMAGE_AUTO_ENHANCE,
        [](HWND dialog) { present::Click(dialog, present::ControlCenter(dialog, IDC_AE_VARIANT_FIRST + 6)); },
        "auto-enhance.png", "auto-enhance-page.png");
}

// Drags the brightness thumb to the right and types a contrast.
bool TourBrightContrast(TourContext& tour) {
    return RunAdjustment(
        tour, ID_IMAGE_BRIGHT_CONTRAST,
        [](HWND dialog) {
            POINT thumb = present::ControlCenter(dialog, IDC_BRIGHTNESS_SCROLL);
            // The drag starts at the middle of the control, so it catches the thumb only if that
            // stands at mid-range when the dialog opens.
            present::Drag(dialog, thumb, POINT{thumb.x + 40, thumb.y});
            present::Click(dialog, present::ControlCenter(dialog, IDC_CONTRAST_EDIT));
            // Selecting the whole text makes the typed 25 replace the old value instead of being
            // inserted into it.
            SendDlgItemMessageW(dialog, IDC_CONTRAST_EDIT, EM_SETSEL, 0, -1);
            present::Type(L"25");
        },
        "bright-contrast.png", "bright-contrast-page.png");
}

// Clicks the wheel between red and yellow, two thirds of the way out.
bool TourColourAdjust(TourContext& tour) {
    return RunAdjustment(
        tour, ID_IMAGE_COLOUR_ADJUST,
        [](HWND dialog) {
            RECT r{};
            GetWindowRect(GetDlgItem(dialog, IDC_WHEEL_FRAME), &r);
            POINT wheel{r.left, r.top};
            // GetWindowRect answers in screen coordinates, while the click is given in the
            // dialog's client coordinates.
            ScreenToClient(dialog, &wheel);
            // The wheel's centre is taken as 51 pixels in from the frame's corner on both axes.
            // Going 24 right and 14 up, with y growing downwards, lands about 28 pixels out at
            // roughly 30 degrees above the horizontal.
            present::Click(dialog, POINT{wheel.x + 51 + 24, wheel.y + 51 - 14});
        },
        "colour-adjust.png", "colour-adjust-page.png");
}

bool TourUndoImageChange(TourContext& tour) {
    HWND page = PageViewOf(tour.mainWindow);
    // The picture as it stands before the undo. Run this straight after the colour step, as the
    // failure text names that change.
    PViz* tinted = PageImage(page);
    SendMessageW(tour.mainWindow, WM_COMMAND, ID_PAGE_UNDO, 0);
    present::RunUntilIdle();
    if (PageImage(page) == tinted)
        return Fail(tour, "Edit > Undo did not take the colour adjustment back");
    return SaveShot(tour, page, "image-undo-page.png");
}

} // namespace host
