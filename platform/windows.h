// Everything the module and the host libraries call on the platform for, in one include.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
