// The window manager's records: classes, windows and the handle table that maps an HWND to its
// window. A handle carries a slot index and a generation, so a stale handle is refused rather than
// dereferenced, and a window destroyed inside its own handler stays readable until the call returns.
#pragma once

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/user/user_api.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace user::detail {

struct WindowClass {
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int windowExtraBytes = 0;
    std::vector<BYTE> classExtra;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::wstring menuName;
    LPCWSTR menuResource = nullptr; // integer resource id when menuName is empty
    int liveWindows = 0;
    bool system = false;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0; // GWL_ID for a child; the menu handle of a top-level window
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;      // NULL for a top-level window
    HWND owner = nullptr;       // top-level windows only
    std::vector<HWND> children; // z-order, topmost first
    RECT window{0, 0, 0, 0};    // in the parent's client coordinates (screen for a top-level)
    RECT client{0, 0, 0, 0};    // same coordinates as `window`
    std::wstring text;
    HFONT font = nullptr;
    std::vector<BYTE> extra;
    std::vector<std::pair<std::wstring, HANDLE>> props;
    gdi::Region update; // client coordinates
    bool erase = false;
    bool ncPaint = false;
    bool internalPaint = false;
    bool created = false;    // WM_NCCREATE accepted
    bool destroying = false; // DestroyWindow under way
    bool ncActive = false;   // the frame is drawn in the active look
    HWND lastActivePopup = nullptr;
    RECT restore{0, 0, 0, 0};              // the normal rectangle while maximized
    std::unique_ptr<gdi::Surface> surface; // top-level windows only, frame included
};

using WindowRef = std::shared_ptr<Window>;

// The live window of a handle, or NULL (sets ERROR_INVALID_WINDOW_HANDLE) for NULL, stale or forged
// handles. The returned reference keeps the record readable even if the window is destroyed meanwhile.
WindowRef Lookup(HWND hwnd);
// Lookup without touching the last error.
WindowRef Find(HWND hwnd);
WindowRef AllocateWindow();
// Removes the handle from the table; later lookups fail. The record lives on while referenced.
void ReleaseHandle(HWND hwnd);
// Every live window, in creation order.
std::vector<HWND> AllWindows();
// Top-level windows in z-order, topmost first.
std::vector<HWND>& TopLevelOrder();

inline bool IsChildStyle(DWORD style) {
    return (style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
}
inline bool IsTopLevel(const Window& w) {
    return w.parent == nullptr;
}

} // namespace user::detail
