#include "app/menus/stamps_menu.h"

#include "app/base/commands.h"
#include "app/base/host_texts.h"
#include "app/menus/stamps_manager.h"
#include "app/page/stamp_layer.h"
#include "platform/windows.h"
#include "stamps/createstampfile.h"
#include "stamps/menuselectstamp.h"

#include <map>

namespace host {
namespace {

constexpr int kNameChars = 520;

struct StampsMenu {
    HMENU popup = nullptr;
    UINT count = 0; // stamp items, to tell the menu's commands from the others
};

std::map<HWND, StampsMenu>& Menus() {
    static std::map<HWND, StampsMenu> menus;
    return menus;
}

// The bar position of the pop-up made before, removed to make room for its successor; -1 for the end.
int RemoveOldPopup(CMenu& bar, HMENU popup) {
    for (UINT i = 0; popup && i < bar.GetMenuItemCount(); ++i) {
        if (::GetSubMenu(bar, static_cast<int>(i)) == popup) {
            bar.DeleteMenu(i, MF_BYPOSITION);
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

bool InstallStampsMenu(HWND mainWindow) {
    CreateStampFile(); // does nothing once the user has a stamp file
    CMenuSelectStamp stamps;
    if (!stamps.CreateMenu(kStampMenuBase))
        return false;
    stamps.Load();
    const UINT count = stamps.GetMenuItemCount();
    // An empty menu leads to where stamps are made; a full one offers the same below its stamps.
    if (count > 0)
        stamps.AppendMenu(MF_SEPARATOR);
    stamps.AppendMenu(MF_STRING, ID_STAMPS_MANAGE, L"&Manage Stamps...");
    CMenu bar;
    if (HMENU existing = ::GetMenu(mainWindow))
        bar.Attach(existing);
    else if (!bar.CreateMenu())
        return false;
    StampsMenu& menu = Menus()[mainWindow];
    const int position = RemoveOldPopup(bar, menu.popup);
    menu.popup = stamps.Detach();
    menu.count = count;
    const UINT_PTR item = reinterpret_cast<UINT_PTR>(menu.popup);
    if (position < 0)
        bar.AppendMenu(MF_POPUP, item, L"S&tamps");
    else
        bar.InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, item, L"S&tamps");
    ::SetMenu(mainWindow, bar.Detach());
    ::DrawMenuBar(mainWindow);
    return true;
}

bool OnStampsCommand(HWND mainWindow, HWND pageView, UINT id) {
    auto found = Menus().find(mainWindow);
    if (found == Menus().end())
        return false;
    if (id == ID_STAMPS_MANAGE) {
        OpenStampsManager(mainWindow);
        return true;
    }
    if (id < kStampMenuBase || id >= kStampMenuBase + found->second.count)
        return false;
    if (!ChooseStamp(pageView, static_cast<int>(id - kStampMenuBase))) {
        wchar_t name[kNameChars] = {};
        GetMenuStringW(found->second.popup, id, name, kNameChars, MF_BYCOMMAND);
        TellUser(mainWindow, L"IDS_STAMP_UNREADABLE", MB_OK | MB_ICONWARNING, name);
    }
    return true;
}

void ForgetStampsMenu(HWND mainWindow) {
    Menus().erase(mainWindow);
}

} // namespace host
