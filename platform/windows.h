// Everything the module and the host libraries call on the platform for, in one include.
#pragma once

#include "platform/kernel/kernel.h"
#if __has_include("platform/gdi/gdi.h")
#include "platform/gdi/gdi.h"
#endif
#if __has_include("platform/user/user.h")
#include "platform/user/user.h"
#endif
#if __has_include("platform/comdlg/comdlg.h")
#include "platform/comdlg/comdlg.h"
#endif
