// The scripted tour: a fixed table of steps that shows the host's windows, acts on them as a user
// would and saves screenshots, so that a person or a test can look at every window without a display.
#pragma once

#include "platform/kernel/wintypes.h"

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace present {
class SdlPresenter;
}

namespace host {

struct TourContext {
    HWND mainWindow = nullptr;
    std::string folder;                   // screenshots go here
    present::SdlPresenter* sdl = nullptr; // the presenter of real windows; NULL when headless
    std::vector<std::string> screenshots; // paths written, in order
    std::string error;                    // why a step failed
};

struct TourStep {
    const char* name;
    bool (*run)(TourContext& tour);
};

std::span<const TourStep> TourSteps();

// Runs every step in order and stops at the first that fails, reporting it on `log`.
bool RunTour(TourContext& tour, std::ostream& log);

} // namespace host
