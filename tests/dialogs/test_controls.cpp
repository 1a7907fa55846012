/*
 * Minimal button, edit and static window procedures that give the dialog manager the answers it
 * asks for and record what it does to them. Styles and text stay in the windows, while check marks
 * and received selections sit in maps keyed by window handle. WM_NCDESTROY drops a window's entry,
 * so a reused handle starts with none. RegisterTestControls has to run before windows of these
 * classes are created, and calling it again does nothing more.
 */
#include "tests/dialogs/test_controls.h"

#include "platform/user/controls.h"

#include <gtest/gtest.h>

#include <map>

namespace dlgtest {
namespace {

DWORD TypeOf(HWND hwnd) {
    return DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

// Relies on BS_PUSHBUTTON and BS_DEFPUSHBUTTON being the two lowest type values, 0 and 1.
bool IsPush(HWND hwnd) {
    return TypeOf(hwnd) <= BS_DEFPUSHBUTTON;
}

std::map<HWND, int>& checks() {
    static std::map<HWND, int> c;
    return c;
}

// A radio button clears its auto radio siblings under the same parent, regardless of WS_GROUP,
// then marks itself. This comes before the notification, so the parent already reads the new
// state. Other types keep their check mark.
void Clicked(HWND hwnd) {
    if (TypeOf(hwnd) == BS_AUTORADIOBUTTON) {
        for (HWND s = GetWindow(hwnd, GW_HWNDFIRST); s; s = GetWindow(s, GW_HWNDNEXT))
            if (TypeOf(s) == BS_AUTORADIOBUTTON)
                checks()[s] = 0;
        checks()[hwnd] = 1;
    }
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT DlgCode(HWND hwnd) {
    if (TypeOf(hwnd) == BS_GROUPBOX)
        return DLGC_STATIC;
    if (!IsPush(hwnd))
        return DLGC_BUTTON | (TypeOf(hwnd) == BS_AUTORADIOBUTTON ? DLGC_RADIOBUTTON : 0);
    return DLGC_BUTTON | (TypeOf(hwnd) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE:
        return DlgCode(hwnd);
    case BM_SETSTYLE:
        // Only the type bits are replaced; visibility, tab stop and the other style bits survive a
        // change of default button.
        SetWindowLongW(hwnd, GWL_STYLE, LONG((GetWindowLongW(hwnd, GWL_STYLE) & ~BS_TYPEMASK) | wParam));
        return 0;
    case BM_SETCHECK:
        checks()[hwnd] = int(wParam);
        return 0;
    case BM_GETCHECK:
        return checks()[hwnd];
    case BM_CLICK:
        Clicked(hwnd);
        return 0;
    case WM_LBUTTONUP:
        Clicked(hwnd);
        return 0;
    case WM_NCDESTROY:
        checks().erase(hwnd);
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

std::map<HWND, std::vector<std::pair<int, int>>>& selections() {
    static std::map<HWND, std::vector<std::pair<int, int>>> s;
    return s;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_SETSEL:
        selections()[hwnd].emplace_back(int(wParam), int(lParam));
        return 0;
    case WM_CHAR: {
        wchar_t text[256] = {};
        // Reads at most 249 characters, so the appended one lands at index 249 or lower and the
        // zero fill still terminates the text.
        GetWindowTextW(hwnd, text, 250);
        size_t n = wcslen(text);
        text[n] = wchar_t(wParam);
        SetWindowTextW(hwnd, text);
        return 0;
    }
    case WM_NCDESTROY:
        selections().erase(hwnd);
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return msg == WM_GETDLGCODE ? DLGC_STATIC : DefWindowProcW(hwnd, msg, wParam, lParam);
}

void Register(const wchar_t* name, WNDPROC proc) {
    WNDCLASSW probe;
    // An already registered class of that name is kept, which also makes repeated calls harmless.
    if (GetClassInfoW(nullptr, name, &probe))
        return;
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClassW(&wc), 0);
}

} // namespace

void RegisterTestControls() {
    Register(kTestButton, ButtonProc);
    Register(kTestEdit, EditProc);
    Register(L"Button", ButtonProc);
    Register(L"Static", StaticProc);
}

std::vector<std::pair<int, int>>& SelectionsOf(HWND edit) {
    // Creates an empty list for a window that received nothing. The reference dies with the
    // window's entry, so copy the list if it is needed after the window is destroyed.
    return selections()[edit];
}

} // namespace dlgtest
