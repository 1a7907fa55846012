/*
 * Runs the image file dialog with settings carried over from earlier runs, then tries to put the
 * chosen file on the page. The filter number and the start folder are read from storage before the
 * dialog opens and written back after OK, before the image is tried. The command handler ignores
 * the result of opening, so its own result says just that the command was its own.
 */
#include "app/menus/file_menu.h"

#include "app/base/commands.h"
#include "app/menus/last_folder.h"
#include "app/page/page_image.h"
#include "filedlg/myfiledlg.h"
#include "frame/resource_switch.h"
#include "hostlib/common/lcc.h"
#include "platform/windows.h"
#include "resources/resource_ids.h"

namespace host {
namespace {

// Used only when the text file lacks the module's filter.
constexpr const wchar_t* kImageFilter = L"Images (*.bmp;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif)|"
                                        L"*.bmp;*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.gif|All Files (*.*)|*.*||";

// The buffer starts zeroed, so a call that writes nothing gives an empty name.
CString SettingsFile() {
    wchar_t buffer[LCC_TEXT_CHARS] = {};
    LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, buffer, LCC_TEXT_CHARS * 2);
    return CString(buffer);
}

} // namespace

bool OnFileCommand(HWND mainWindow, HWND pageView, UINT id) {
    if (id != ID_OPEN_IMAGE)
        return false;
    OpenImage(mainWindow, pageView);
    return true;
}

bool OpenImage(HWND mainWindow, HWND pageView) {
    // The dialog's panel is a template of the module.
    CResourceHandleSwitch resources(GetModuleHandleW(L"DODezOzi.dll"));
    const CString settings = SettingsFile();
    // The file type last chosen is shared with the image stamp editor, so both offer the same list.
    wchar_t filter[LCC_TEXT_CHARS] = {};
    // The filter stays empty when nothing is loaded, and the constructor call below then takes
    // kImageFilter.
    LCC_LoadStringFromFile(filter, L"DODezOzi", L"IDS_STAMP_OPENFILTER", 0);
    CMyFileDlg dialog(TRUE, L"bmp", nullptr, OFN_HIDEREADONLY, *filter ? filter : kImageFilter,
                      CWnd::FromHandle(mainWindow));
    dialog.m_ofn.lpstrTitle = L"Open Image";
    // OFN_ENABLETEMPLATE makes the dialog read lpTemplateName, so the flag and the template below
    // belong together.
    dialog.m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILEPREVIEW);
    // Filter numbers start at 1, which is also the default when nothing is stored.
    dialog.m_ofn.nFilterIndex = GetPrivateProfileIntW(L"Import", L"Format", 1, settings);
    // The dialog gets a pointer into this string, so it must live until DoModal has returned.
    const std::wstring folder = LastFolder(kImagesFolderKey);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    const bool chosen = dialog.DoModal() == IDOK;
    // This runs after Cancel as well as after OK, so it stands before the result is looked at.
    dialog.ClearAllTmpThm();
    if (chosen) {
        wchar_t index[16] = {};
        wsprintfW(index, L"%lu", static_cast<unsigned long>(dialog.m_ofn.nFilterIndex));
        WritePrivateProfileStringW(L"Import", L"Format", index, settings);
    }
    if (!chosen)
        return false;
    // The folder is kept even if the file then fails to open, so the next dialog starts where the
    // user was looking.
    KeepFolderOf(kImagesFolderKey, std::wstring(dialog.GetPathName()));
    if (ShowImageOnPage(pageView, dialog.GetPathName()))
        return true;
    wchar_t text[LCC_TEXT_CHARS] = {};
    wsprintfW(text, L"%s\ncannot be opened as an image.", static_cast<LPCWSTR>(dialog.GetPathName()));
    LCC_LCAfxMessageBox(text, MB_ICONEXCLAMATION, 0, mainWindow);
    return false;
}

} // namespace host
