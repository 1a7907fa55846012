// The tour's step for File > Open Image: a folder of generated images browsed with the preview on
// (saved as "open-image.png"), one image opened onto the page (saved as "page-image.png").
#pragma once

#include "app/tour/tour.h"

namespace host {

bool OpenImageOnPage(TourContext& tour);

} // namespace host
