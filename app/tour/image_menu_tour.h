// The tour's steps for the Image menu: each adjustment dialog opened on a real photograph, a
// setting changed as a user changes it, the dialog and the page after OK saved as screenshots, and
// Edit > Undo taking the last change back.
#pragma once

#include "app/tour/tour.h"

namespace host {

// Shows the tour's photograph on the page (a photo of the image corpus, or the generated one).
bool ShowTourPhoto(TourContext& tour);
bool TourAutoEnhance(TourContext& tour);
bool TourBrightContrast(TourContext& tour);
bool TourColourAdjust(TourContext& tour);
bool TourUndoImageChange(TourContext& tour);

} // namespace host
