// The tour's step for image stamps: Stamps > "Manage Stamps..." opens the stamps dialog, Add Image
// opens the image stamp editor, Browse chooses a generated image in the image file dialog, and the
// new stamp, taken from the rebuilt Stamps menu, is placed on the page. Screenshots:
// "image-stamp-editor.png", "stamps-dialog-image.png" and "image-stamp-placed.png".
#pragma once

#include "app/tour.h"

namespace host {

bool AddImageStampInDialog(TourContext& tour);

} // namespace host
