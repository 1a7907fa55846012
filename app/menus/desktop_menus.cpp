#include "app/menus/desktop_menus.h"

#include "app/base/commands.h"
#include "app/base/file_name_dialog.h"
#include "app/base/host_texts.h"
#include "app/base/menu_bar.h"
#include "app/menus/page_keeping.h"
#include "app/page/page_pdf.h"
#include "platform/windows.h"

namespace host {
namespace {

// Puts the item just after the one with `after` in the popup, or at its end.
bool InsertAfter(HMENU popup, UINT after, UINT id, const wchar_t* text) {
    const int count = GetMenuItemCount(popup);
    int position = count;
    for (int i = 0; i < count; ++i)
        if (GetMenuItemID(popup, i) == after)
            position = i + 1;
    return InsertMenuW(popup, UINT(position), MF_BYPOSITION | MF_STRING, id, text);
}

} // namespace

bool InstallDesktopMenus(HWND mainWindow) {
    HMENU file = FindBarPopup(mainWindow, L"&File");
    return file && InsertAfter(file, ID_PAGE_EXPORT, ID_PAGE_EXPORT_PDF, L"Export as P&DF...");
}

void UpdateDesktopMenus(HWND, HWND) {}

bool OnDesktopCommand(HWND mainWindow, HWND pageView, UINT id) {
    switch (id) {
    case ID_PAGE_EXPORT_PDF:
        ExportPdfCommand(mainWindow, pageView);
        return true;
    }
    return false;
}

bool ExportPdfCommand(HWND owner, HWND pageView) {
    std::wstring path = OfferedName(pageView, L".pdf");
    if (!AskFileName(owner, L"Export Page as PDF", &path))
        return false;
    if (ExportPagePdf(pageView, path))
        return true;
    TellUser(owner, L"IDS_PAGE_EXPORT_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
    return false;
}

} // namespace host
