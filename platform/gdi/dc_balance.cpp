/*
 * Records a DC's selected objects, attributes and save depth, and later puts into words what has
 * changed. A caller takes a picture with PictureOfDc first, then passes it to DcChangesSince,
 * which takes a second one and compares the two; an empty string means no difference was found.
 * The clip region and the current position are not compared. ReportUnrestoredDc ends the process
 * with the resulting text.
 */
#include "platform/gdi/dc_balance.h"

#include "platform/gdi/dc.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace gdi {
namespace {

// The stream's write position tells whether an earlier difference was written, so the comma comes
// only between entries: "fill mode 1 -> 2, stretch mode 1 -> 4".
template <class T> void Compare(std::ostringstream& out, const char* name, const T& before, const T& after) {
    if (before != after)
        out << (out.tellp() > 0 ? ", " : "") << name << ' ' << before << " -> " << after;
}

void ComparePoint(std::ostringstream& out, const char* name, POINT before, POINT after) {
    if (before.x != after.x || before.y != after.y)
        out << (out.tellp() > 0 ? ", " : "") << name << " (" << before.x << ',' << before.y << ") -> ("
            << after.x << ',' << after.y << ')';
}

} // namespace

// An unknown DC gives a default picture. The handles are copied without Retain, so use them for
// comparison, not for drawing.
DcPicture PictureOfDc(HDC hdc) {
    DcPicture p;
    Dc* dc = FindDc(hdc);
    if (!dc)
        return p;
    const DcState& s = dc->state;
    p.valid = true;
    // The order must match the names in kSelected, which DcDifferences looks up by the same index.
    p.selected[0] = s.pen;
    p.selected[1] = s.brush;
    p.selected[2] = s.font;
    p.selected[3] = s.bitmap;
    p.selected[4] = s.palette;
    p.rop2 = s.rop2;
    p.bkMode = s.bkMode;
    p.mapMode = s.mapMode;
    p.polyFillMode = s.polyFillMode;
    p.stretchMode = s.stretchMode;
    p.charExtra = s.charExtra;
    p.bkColor = s.bkColor;
    p.textColor = s.textColor;
    p.dcBrushColor = s.dcBrushColor;
    p.dcPenColor = s.dcPenColor;
    p.textAlign = s.textAlign;
    p.windowOrg = s.windowOrg;
    p.viewportOrg = s.viewportOrg;
    p.brushOrg = s.brushOrg;
    p.windowExt = s.windowExt;
    p.viewportExt = s.viewportExt;
    // Shows a SaveDC without its RestoreDC even when every attribute is back to its old value.
    p.savedDepth = dc->saved.size();
    return p;
}

std::string DcDifferences(const DcPicture& before, const DcPicture& after) {
    std::ostringstream out;
    // Comes first because a picture of a missing DC has no real values to compare field by field.
    if (before.valid != after.valid)
        return after.valid ? "the DC came into being" : "the DC was deleted";
    static const char* const kSelected[] = {"pen", "brush", "font", "bitmap", "palette"};
    for (int i = 0; i < 5; ++i)
        Compare(out, kSelected[i], before.selected[i], after.selected[i]);
    Compare(out, "raster operation", before.rop2, after.rop2);
    Compare(out, "background mode", before.bkMode, after.bkMode);
    Compare(out, "background colour", before.bkColor, after.bkColor);
    Compare(out, "text colour", before.textColor, after.textColor);
    Compare(out, "DC brush colour", before.dcBrushColor, after.dcBrushColor);
    Compare(out, "DC pen colour", before.dcPenColor, after.dcPenColor);
    Compare(out, "text alignment", before.textAlign, after.textAlign);
    Compare(out, "fill mode", before.polyFillMode, after.polyFillMode);
    Compare(out, "stretch mode", before.stretchMode, after.stretchMode);
    Compare(out, "character extra", before.charExtra, after.charExtra);
    Compare(out, "mapping mode", before.mapMode, after.mapMode);
    ComparePoint(out, "window origin", before.windowOrg, after.windowOrg);
    ComparePoint(out, "viewport origin", before.viewportOrg, after.viewportOrg);
    ComparePoint(out, "window extent", POINT{before.windowExt.cx, before.windowExt.cy},
                 POINT{after.windowExt.cx, after.windowExt.cy});
    ComparePoint(out, "viewport extent", POINT{before.viewportExt.cx, before.viewportExt.cy},
                 POINT{after.viewportExt.cx, after.viewportExt.cy});
    ComparePoint(out, "brush origin", before.brushOrg, after.brushOrg);
    Compare(out, "SaveDC depth", before.savedDepth, after.savedDepth);
    return out.str();
}

std::string DcChangesSince(HDC dc, const DcPicture& before) {
    // Without a valid first picture there is nothing to hold the DC to, so the result is empty. A
    // DC deleted since then is reported as such, because PictureOfDc no longer finds it.
    return before.valid ? DcDifferences(before, PictureOfDc(dc)) : std::string();
}

// Never returns and does not look at `changes`, so call it only when that text is not empty.
void ReportUnrestoredDc(const std::string& entry, const std::string& changes) {
    std::fprintf(stderr, "%s left its device context changed: %s\n", entry.c_str(), changes.c_str());
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

} // namespace gdi
