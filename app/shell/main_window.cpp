#include "app/shell/main_window.h"

#include "app/base/host_app.h"
#include "app/menus/desktop_menus.h"
#include "app/menus/file_menu.h"
#include "app/menus/image_menu.h"
#include "app/menus/open_files.h"
#include "app/menus/page_keeping.h"
#include "app/menus/page_menus.h"
#include "app/menus/shortcuts.h"
#include "app/menus/stamp_library_check.h"
#include "app/menus/stamps_dialog_drops.h"
#include "app/menus/stamps_menu.h"
#include "app/page/page_view.h"
#include "app/shell/shown_report.h"
#include "platform/windows.h"
#include "resources/resource_ids.h"
#include "stamps/stampfile.h"

namespace host {

const wchar_t kMainWindowClass[] = L"DODHostFrame";

namespace {

constexpr int kLeft = 40;
constexpr int kTop = 40;
constexpr int kWidth = 640;
constexpr int kHeight = 600;
// Posted at creation: the session starts (the last page back, the stamp library checked) once the
// window runs, so that a message box about either has its owner on the screen.
constexpr UINT kStartSession = WM_APP + 1;

// The files of the command line, opened once the session has started.
std::vector<std::wstring>& StartFiles() {
    static std::vector<std::wstring> files;
    return files;
}

void StartSession(HWND hwnd) {
    RestoreLastPage(hwnd, PageViewOf(hwnd));
    StampLibraryProblem problem = ClassifyStampLibrary(ProbeStampLibrary());
    ReportStampLibraryProblem(hwnd, problem, std::wstring(stamps::StampFilePath()));
    std::vector<std::wstring> files = std::move(StartFiles());
    StartFiles().clear();
    OpenEachFile(hwnd, PageViewOf(hwnd), files);
}

LRESULT OnCreate(HWND hwnd) {
    if (!CreatePageView(hwnd, kPageViewId))
        return -1;
    InstallPageMenus(hwnd);
    InstallDesktopMenus(hwnd);
    InstallImageMenu(hwnd);
    InstallStampsMenu(hwnd); // a host without stamps still works
    DragAcceptFiles(hwnd, TRUE);
    PostMessageW(hwnd, kStartSession, 0, 0);
    return 0;
}

// F1 in a dialog comes up to its owner as WM_HELP: the active dialog is sent the module's help
// command, and its handler asks for its own help context. The page's F1 is its own shortcut.
void OnHelp(HWND hwnd) {
    HWND active = GetActiveWindow();
    if (active && active != hwnd)
        SendMessageW(active, WM_COMMAND, MAKEWPARAM(ID_HELP_COMMAND, 0), 0);
}

void OnSize(HWND hwnd, LPARAM lParam) {
    if (HWND page = PageViewOf(hwnd))
        MoveWindow(page, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd);
    case WM_SIZE:
        OnSize(hwnd, lParam);
        return 0;
    case WM_KEYDOWN:
        if (const UINT command = ShortcutCommand(static_cast<UINT>(wParam), GetKeyState(VK_CONTROL) < 0))
            SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
        return 0;
    case WM_HELP:
        OnHelp(hwnd);
        return TRUE;
    case WM_ERASEBKGND:
        return 1; // the page view covers the client area
    case WM_SETCURSOR:
        // Over the page its own cursor shows (the cross, a tracker's sizing arrows), not the frame's.
        if (reinterpret_cast<HWND>(wParam) != hwnd)
            return FALSE;
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == kPageViewId && HIWORD(wParam) == kPageChanged) {
            ShowPageTitle(hwnd, PageViewOf(hwnd));
            return 0;
        }
        if (OnStampsCommand(hwnd, PageViewOf(hwnd), LOWORD(wParam)) ||
            OnPageCommand(hwnd, PageViewOf(hwnd), LOWORD(wParam)) ||
            OnImageCommand(hwnd, PageViewOf(hwnd), LOWORD(wParam)))
            return 0;
        if (OnFileCommand(hwnd, PageViewOf(hwnd), LOWORD(wParam)) ||
            OnDesktopCommand(hwnd, PageViewOf(hwnd), LOWORD(wParam)))
            return 0;
        break;
    case WM_TIMER:
        if (OnShownReportTimer(hwnd, wParam))
            return 0;
        break;
    case kStartSession:
        StartSession(hwnd);
        return 0;
    case WM_ENTERIDLE:
        if (wParam == MSGF_DIALOGBOX)
            NoteModalDialogIdle(reinterpret_cast<HWND>(lParam));
        break;
    case WM_DROPFILES: {
        // Files from the file manager: the first that opens, as a page or as the page's image.
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        const std::vector<std::wstring> files = user::DroppedFiles(drop);
        DragFinish(drop);
        OpenFirstFile(hwnd, PageViewOf(hwnd), files);
        return 0;
    }
    case WM_INITMENUPOPUP:
        UpdatePageMenus(hwnd, PageViewOf(hwnd));
        UpdateDesktopMenus(hwnd, PageViewOf(hwnd));
        UpdateImageMenu(hwnd, PageViewOf(hwnd));
        break;
    case WM_SETFOCUS:
        // The page takes the keys: its shortcuts and Delete.
        if (HWND page = PageViewOf(hwnd))
            SetFocus(page);
        return 0;
    case WM_CLOSE:
        if (MayCloseAfterKeeping(hwnd, PageViewOf(hwnd)))
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        ForgetStampsMenu(hwnd);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

bool RegisterMainWindow(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainWindowClass;
    return RegisterClassW(&wc) != 0 && RegisterPageView(instance);
}

void OpenAtStart(std::vector<std::wstring> files) {
    StartFiles() = std::move(files);
}

HWND CreateMainWindow(HINSTANCE instance) {
    return CreateWindowExW(0, kMainWindowClass, kMainWindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           kLeft, kTop, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
}

} // namespace host
