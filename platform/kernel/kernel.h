// The kernel layer: everything below the painting and window layers.
#pragma once

#include "platform/kernel/crtfile.h"
#include "platform/kernel/fileapi.h"
#include "platform/kernel/format.h"
#include "platform/kernel/globalmem.h"
#include "platform/kernel/lstring.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/safecrt.h"
#include "platform/kernel/tempfiles.h"
#include "platform/kernel/timeapi.h"
#include "platform/kernel/wintypes.h"
