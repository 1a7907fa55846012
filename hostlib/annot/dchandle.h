// The device context behind a CDC wrapper: the drawing code works on the handle, so that only this
// file depends on the wrapper's declaration.
#pragma once

#include "platform/windows.h"

class CDC;

namespace annot {
// NULL for a NULL wrapper.
HDC DeviceHandle(CDC* pDC);
} // namespace annot
