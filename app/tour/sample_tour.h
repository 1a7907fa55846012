// The tour's step for the sample dialog.
#pragma once

#include "app/tour/tour.h"

namespace host {

// Chooses Samples > Sample Dialog and saves the dialog as "sample.png" while it is open, then
// cancels it.
bool ScreenshotSampleDialog(TourContext& tour);

} // namespace host
