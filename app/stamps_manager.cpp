#include "app/stamps_manager.h"

#include "app/stamps_menu.h"

namespace host {

bool OpenStampsManager(HWND mainWindow) {
    // The stamps dialog is run here, modal on mainWindow, once the module provides it.
    const bool shown = false;
    InstallStampsMenu(mainWindow);
    return shown;
}

} // namespace host
