// The tour's steps for the thumbnail view: zoom the sample in twice, drag it, drag the marker on
// the original and Shift-click the sample, with a screenshot of the dialog after each.
#pragma once

#include "app/tour/tour.h"

namespace host {

bool TourThumbnailView(TourContext& tour);

} // namespace host
