// The window layer: classes, windows, messages, painting, input, focus, capture, cursors, timers,
// the non-client frame and the classic look.
#pragma once

#include "platform/kernel/wintypes.h"
#include "platform/user/controls.h"
#include "platform/user/dialogs.h"
#include "platform/user/drops.h"
#include "platform/user/icons.h"
#include "platform/user/input_constants.h"
#include "platform/user/look/look.h"
#include "platform/user/menus.h"
#include "platform/user/user_api.h"
#include "platform/user/window_styles.h"
#include "platform/user/wm_messages.h"
