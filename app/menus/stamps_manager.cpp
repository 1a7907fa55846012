#include "app/menus/stamps_manager.h"

#include "app/menus/stamps_menu.h"
#include "platform/afx/afx.h"
#include "stamps/dialogstamp.h"

namespace host {

bool OpenStampsManager(HWND mainWindow) {
    {
        CDialogStamp dialog(CWnd::FromHandle(mainWindow));
        dialog.DoModal();
    } // the dialog writes the stamp file as its window goes
    InstallStampsMenu(mainWindow);
    return true;
}

} // namespace host
