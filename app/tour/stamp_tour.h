// The tour's step for stamps: a text stamp and an image stamp chosen from the Stamps menu (saved open
// as "stamps-menu.png") and placed on the page with clicks, saved as "stamps.png".
#pragma once

#include "app/tour/tour.h"

namespace host {

bool PlaceStampsOnPage(TourContext& tour);

} // namespace host
