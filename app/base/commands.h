// Command identifiers of the host's own menus (File, Edit, Help and the stamp library's items).
// They sit in a block of their own, away from the stamp items from kStampMenuBase on and from the
// Samples menu's.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

enum HostCommand : UINT {
    ID_PAGE_OPEN = 40200,
    ID_PAGE_SAVE,
    ID_PAGE_SAVE_AS,
    ID_PAGE_EXPORT,
    ID_PAGE_UNDO,
    ID_PAGE_REDO,
    ID_PAGE_DELETE,
    ID_HOST_HELP,
    ID_STAMPS_MANAGE,
    ID_OPEN_IMAGE,
    ID_HOST_EXIT,
    ID_PAGE_EXPORT_PDF,
    ID_PAGE_COPY,
    ID_PAGE_PASTE,
    ID_PAGE_NEW,
};

} // namespace host
