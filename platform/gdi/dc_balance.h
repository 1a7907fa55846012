// What a painting entry point must hand back as it found it: the objects selected into the DC, its
// mapping, colours, modes, raster operation and SaveDC depth. The window layer takes a picture of
// a DC before it hands the DC to painting code (a paint or window DC, WM_DRAWITEM, WM_ERASEBKGND,
// WM_PRINTCLIENT) and, in the checked build, stops the process with the differences when the code
// returns it changed, so a handler that forgets to restore its DC fails where it is tested.
#pragma once

#include "platform/kernel/wintypes.h"

#include <string>

namespace gdi {

struct DcPicture {
    bool valid = false;
    HGDIOBJ selected[5] = {}; // pen, brush, font, bitmap, palette
    int rop2 = 0, bkMode = 0, mapMode = 0, polyFillMode = 0, stretchMode = 0, charExtra = 0;
    COLORREF bkColor = 0, textColor = 0, dcBrushColor = 0, dcPenColor = 0;
    UINT textAlign = 0;
    POINT windowOrg{}, viewportOrg{}, brushOrg{};
    SIZE windowExt{}, viewportExt{};
    size_t savedDepth = 0;
};

// The DC's state now; invalid for a handle that is no DC.
DcPicture PictureOfDc(HDC dc);
// The fields that differ between two pictures, as "name before -> after" parts; empty when none.
std::string DcDifferences(const DcPicture& before, const DcPicture& after);

// The differences between `before` and the DC now; empty when it is as pictured.
std::string DcChangesSince(HDC dc, const DcPicture& before);
// Writes "<entry> left its device context changed: <changes>" to standard error and aborts.
[[noreturn]] void ReportUnrestoredDc(const std::string& entry, const std::string& changes);

} // namespace gdi
