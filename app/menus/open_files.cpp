/*
 * Sorts each path by the file's first bytes into a page file or an image, and sends it to the
 * page-opening code or to the page's image. A page file first passes the question about unsaved
 * changes, and an image does not. The list functions differ in when they stop: one goes through
 * the whole list, the other ends at the first success or the first page file.
 */
#include "app/menus/open_files.h"

#include "app/base/host_texts.h"
#include "app/menus/page_keeping.h"
#include "app/page/page_file_magic.h"
#include "app/page/page_image.h"
#include "platform/kernel/text/textcodec.h"
#include "platform/windows.h"

namespace host {
namespace {

bool IsPageFile(const std::wstring& path) {
    return StartsWithPageFileMagic(kernel::ToUtf8(path));
}

// Shows no message of its own, so that a drop can pass over a file and try the next.
bool OpenQuietly(HWND pageView, const std::wstring& path) {
    return !IsPageFile(path) && ShowImageOnPage(pageView, path.c_str());
}

} // namespace

bool OpenFileOnPage(HWND mainWindow, HWND pageView, const std::wstring& path) {
    // A page file replaces the page as File > Open does: a changed page asks first, and the opening
    // tells its own failures.
    if (IsPageFile(path))
        return MayReplacePage(mainWindow, pageView) && OpenPageFrom(mainWindow, pageView, path);
    if (ShowImageOnPage(pageView, path.c_str()))
        return true;
    TellUser(mainWindow, L"IDS_FILE_OPEN_FAILED", MB_OK | MB_ICONWARNING, path.c_str());
    return false;
}

void OpenEachFile(HWND mainWindow, HWND pageView, const std::vector<std::wstring>& paths) {
    // Results are ignored, so one failure does not keep the later files from being tried.
    for (const std::wstring& path : paths)
        OpenFileOnPage(mainWindow, pageView, path);
}

bool OpenFirstFile(HWND mainWindow, HWND pageView, const std::vector<std::wstring>& paths) {
    for (const std::wstring& path : paths) {
        // A page file ends the search whatever comes of it: if the user cancels or the opening
        // fails, the rest of the drop is left alone.
        if (IsPageFile(path))
            return MayReplacePage(mainWindow, pageView) && OpenPageFrom(mainWindow, pageView, path);
        if (OpenQuietly(pageView, path))
            return true;
    }
    // Reached when each file was tried as an image and failed. The message names the first file,
    // and an empty list gives no message.
    if (!paths.empty())
        TellUser(mainWindow, L"IDS_FILE_OPEN_FAILED", MB_OK | MB_ICONWARNING, paths.front().c_str());
    return false;
}

} // namespace host
