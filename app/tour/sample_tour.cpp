/*
 * Opens the sample dialog by its menu command and saves a picture of it from a script that runs
 * while the dialog is up, then cancels it with Escape.
 */
#include "app/tour/sample_tour.h"

#include "app/menus/samples_menu.h"
#include "platform/present/driver.h"
#include "platform/present/png_io.h"
#include "platform/windows.h"

namespace host {

bool ScreenshotSampleDialog(TourContext& tour) {
    bool opened = false;
    std::string error;
    std::string path = tour.folder + "/sample.png";
    {
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            opened = true;
            if (!present::SaveWindowPng(dialog, path, &error))
                return;
            present::PressKey(VK_ESCAPE);
        });
        SendMessageW(tour.mainWindow, WM_COMMAND, ID_SAMPLE_DIALOG, 0);
    }
    // The script only sets local variables; they are judged here, after the command has returned.
    if (!opened) {
        tour.error = "the sample dialog did not open";
        return false;
    }
    if (!error.empty()) {
        tour.error = error;
        return false;
    }
    tour.screenshots.push_back(path);
    return true;
}

} // namespace host
