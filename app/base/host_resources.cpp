/*
 * Publishes the host's cursors under the executable's module handle, so that resource lookups
 * there find them by number. The cursor bytes are defined outside this file and linked in.
 */
#include "app/base/host_resources.h"

#include "platform/kernel/modules/modules.h"

#include <iterator>

extern const unsigned char kHandCursor[];
extern const unsigned long kHandCursorSize;
extern const unsigned char kCrosshairCursor[];
extern const unsigned long kCrosshairCursorSize;
extern const unsigned char kMagnifierCursor[];
extern const unsigned long kMagnifierCursorSize;

namespace host {

void RegisterHostResources() {
    // Static, so the entries stay valid after the function returns.
    static const DodResourceEntry kEntries[] = {
        {RT_GROUP_CURSOR, MAKEINTRESOURCEW(IDC_HAND_DRAG), kHandCursor, kHandCursorSize},
        {RT_GROUP_CURSOR, MAKEINTRESOURCEW(IDC_WHEEL_CROSS), kCrosshairCursor, kCrosshairCursorSize},
        {RT_GROUP_CURSOR, MAKEINTRESOURCEW(IDC_ZOOM), kMagnifierCursor, kMagnifierCursorSize},
    };
    // The initializer of a local static runs once, so further calls add no duplicate entries.
    static const bool registered = [] {
        kernel::AddModuleResources(::GetModuleHandleW(nullptr), kEntries, std::size(kEntries));
        return true;
    }();
    (void)registered;
}

} // namespace host
