// The tour's step for the stamps dialog: Stamps > "Manage Stamps..." opens it on the user's library,
// Add Text makes a text stamp with a date placeholder in a font chosen in the font dialog, and the
// new stamp, taken from the rebuilt Stamps menu, is placed on the page. Screenshots:
// "font-dialog.png", "text-stamp-editor.png", "stamps-dialog.png" and "stamps-managed.png".
#pragma once

#include "app/tour.h"

namespace host {

bool ManageStampsInDialog(TourContext& tour);

} // namespace host
