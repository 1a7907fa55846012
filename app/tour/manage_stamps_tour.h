// The tour's step for the stamps dialog: Stamps > "Manage Stamps..." opens it on the user's library,
// Add Text makes a text stamp with a date placeholder in a font chosen in the font dialog, Add Image
// an image stamp from a generated seal through the image file dialog, and both new stamps, taken from
// the rebuilt Stamps menu, are placed on the page. Screenshots: "font-dialog.png",
// "text-stamp-editor.png", "image-stamp-editor.png", "stamps-dialog.png" and "stamps-managed.png".
#pragma once

#include "app/tour/tour.h"

namespace host {

bool ManageStampsInDialog(TourContext& tour);

} // namespace host
