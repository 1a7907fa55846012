/*
 * Adds the "Manage Stamps..." item and answers its command with the modal stamps dialog.
 */
#include "app/manage_stamps.h"

#include "app/stamps_menu.h"
#include "platform/windows.h"
#include "stamps/dialogstamp.h"

namespace host {

void AppendManageStampsItem(HMENU stampsPopup) {
    ::AppendMenuW(stampsPopup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(stampsPopup, MF_STRING, ID_MANAGE_STAMPS, L"&Manage Stamps...");
}

bool OnManageStampsCommand(HWND mainWindow, UINT id) {
    if (id != ID_MANAGE_STAMPS)
        return false;
    {
        // The inner block destroys the dialog object before the menu is rebuilt, which happens
        // however the dialog was closed.
        CDialogStamp dialog(CWnd::FromHandle(mainWindow));
        dialog.DoModal();
    }
    InstallStampsMenu(mainWindow);
    return true;
}

} // namespace host
