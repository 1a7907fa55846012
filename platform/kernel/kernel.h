// The kernel layer: everything below the painting and window layers.
#pragma once

#include "platform/kernel/files/crtfile.h"
#include "platform/kernel/files/fileapi.h"
#include "platform/kernel/files/paths.h"
#include "platform/kernel/files/tempfiles.h"
#include "platform/kernel/memory/globalmem.h"
#include "platform/kernel/modules/modules.h"
#include "platform/kernel/profile/profile.h"
#include "platform/kernel/text/format.h"
#include "platform/kernel/text/lstring.h"
#include "platform/kernel/text/safecrt.h"
#include "platform/kernel/time/timeapi.h"
#include "platform/kernel/wintypes.h"
