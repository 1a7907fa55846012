// The host's keyboard shortcuts: the keys that stand for menu commands while the page has the focus.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

// The command a key stands for (with Ctrl held or not), or 0 for none.
UINT ShortcutCommand(UINT virtualKey, bool control);

} // namespace host
