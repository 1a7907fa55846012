/*
 * Gives tests two kinds of evidence: a window's pixels and the platform's counts of live objects.
 * Saving and golden comparison both go through CaptureWindow, so they see the same crop of the
 * top-level surface. Counters are gathered into a plain value that can be compared and printed.
 */
#include "platform/present/driver.h"

#include "platform/gdi/surface.h"
#include "platform/kernel/memory/globalmem.h"
#include "platform/present/png_io.h"
#include "platform/user/testing.h"
#include "platform/user/user_api.h"

#include <ostream>

namespace present {

gdi::Surface CaptureWindow(HWND hwnd) {
    // Must come before the lookups below, since handlers may move or destroy windows.
    RunUntilIdle();
    HWND root = GetAncestor(hwnd, GA_ROOT);
    gdi::Surface* surface = root ? user::TopLevelSurface(root) : nullptr;
    // Without a root or a surface the caller gets an empty surface, not an error.
    if (!surface)
        return gdi::Surface();
    RECT window{0, 0, 0, 0}, rootRect{0, 0, 0, 0};
    GetWindowRect(hwnd, &window);
    GetWindowRect(root, &rootRect);
    // With the root at (100, 50), a window from (130, 90) to (230, 120) becomes (30, 40) to (130,
    // 70).
    RECT inSurface{window.left - rootRect.left, window.top - rootRect.top, window.right - rootRect.left,
                   window.bottom - rootRect.top};
    return CropSurface(*surface, inSurface);
}

bool SaveWindowPng(HWND hwnd, const std::string& path, std::string* error) {
    return WritePng(CaptureWindow(hwnd), path, error);
}

GoldenResult CompareWindowWithGolden(HWND hwnd, const std::string& goldenPath) {
    return CompareWithGolden(CaptureWindow(hwnd), goldenPath);
}

Counters ReadCounters() {
    Counters c;
    c.globalBlocks = kernel::LiveGlobalBlocks();
    c.gdiObjects = gdi::LiveObjectCount();
    c.deviceContexts = gdi::LiveDCCount();
    c.windowDCs = user::LiveWindowDCCount();
    c.windows = user::LiveWindowCount();
    return c;
}

std::string Describe(const Counters& c) {
    return "global blocks " + std::to_string(c.globalBlocks) + ", GDI objects " +
           std::to_string(c.gdiObjects) + ", DCs " + std::to_string(c.deviceContexts) + ", window DCs " +
           std::to_string(c.windowDCs) + ", windows " + std::to_string(c.windows);
}

std::ostream& operator<<(std::ostream& out, const Counters& counters) {
    return out << Describe(counters);
}

} // namespace present
