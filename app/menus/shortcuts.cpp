/*
 * Turns a key press into a menu command by searching one table.
 */
#include "app/menus/shortcuts.h"

#include "app/base/commands.h"
#include "platform/windows.h"

namespace host {
namespace {

struct Shortcut {
    UINT key;
    bool control;
    UINT command;
};

// Letters are given as capitals because their virtual-key codes equal the capital's character
// code.
constexpr Shortcut kShortcuts[] = {
    {'Z', true, ID_PAGE_UNDO},  {'Y', true, ID_PAGE_REDO},    {VK_DELETE, false, ID_PAGE_DELETE},
    {'S', true, ID_PAGE_SAVE},  {'O', true, ID_PAGE_OPEN},    {'E', true, ID_PAGE_EXPORT},
    {'N', true, ID_PAGE_NEW},   {VK_F1, false, ID_HOST_HELP}, {'C', true, ID_PAGE_COPY},
    {'V', true, ID_PAGE_PASTE},
};

} // namespace

UINT ShortcutCommand(UINT virtualKey, bool control) {
    for (const Shortcut& s : kShortcuts) {
        // Ctrl must match too: Ctrl+Z gives ID_PAGE_UNDO, but Z alone or Ctrl+F1 gives 0.
        if (s.key == virtualKey && s.control == control)
            return s.command;
    }
    return 0;
}

} // namespace host
