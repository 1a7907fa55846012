// The kernel layer: everything below the painting and window layers.
#pragma once

#include "platform/kernel/format.h"
#include "platform/kernel/globalmem.h"
#include "platform/kernel/wintypes.h"
