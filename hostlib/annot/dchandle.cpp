/*
 * Unwraps a CDC into the raw GDI handle that drawing calls take.
 */
#include "hostlib/annot/dchandle.h"

#include "platform/afx/gdi/dc.h"

namespace annot {
HDC DeviceHandle(CDC* pDC) {
    return pDC ? pDC->GetSafeHdc() : nullptr;
}
} // namespace annot
