#include "hostlib/annot/dchandle.h"

// The wrapper's header names the bitmap structure's pointer type; declaring it again is harmless
// where the platform headers already do.
typedef BITMAP* LPBITMAP;
#include "platform/afx/dc.h"

namespace annot {
HDC DeviceHandle(CDC* pDC) {
    return pDC ? pDC->GetSafeHdc() : nullptr;
}
} // namespace annot
