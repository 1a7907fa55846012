#include "hostlib/annot/dchandle.h"

#include "platform/afx/dc.h"

namespace annot {
HDC DeviceHandle(CDC* pDC) {
    return pDC ? pDC->GetSafeHdc() : nullptr;
}
} // namespace annot
