// The checked build's test that painting code hands its device context back as it found it (see
// platform/gdi/dc_balance.h). The release build takes no pictures and checks nothing.
#include "platform/user/wm/internal.h"

#include <cstdio>

namespace user::detail {

HDC PaintedDc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DRAWITEM:
        return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC : nullptr;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        return reinterpret_cast<HDC>(wParam);
    }
    return nullptr;
}

void CheckDcRestored(HDC dc, const gdi::DcPicture& before, HWND hwnd, const char* entry) {
    const std::string changes = gdi::DcChangesSince(dc, before);
    if (changes.empty())
        return;
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    char where[256];
    std::snprintf(where, sizeof where, "%s of window %p (class %ls)", entry, static_cast<void*>(hwnd), cls);
    gdi::ReportUnrestoredDc(where, changes);
}

} // namespace user::detail
