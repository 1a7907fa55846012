#include "hostlib/annot/uao.h"

// The tracker classes build on the framework's CRectTracker; until it is part of the platform an
// object offers no tracker and the caller keeps working without one.
CUAORectTracker* CUAO::MakeTracker(CWnd*) {
    return nullptr;
}
