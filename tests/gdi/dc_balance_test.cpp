// The picture of a DC that painting code must hand back unchanged: each kind of change is named,
// and a change undone is no change.
#include "platform/gdi/dc_balance.h"
#include "tests/gdi/canvas.h"

#include <functional>

namespace {

// A case with a name passes when the report contains that word, even if more is listed beside it;
// a case without one needs an empty report.
struct Case {
    const char* what;
    std::function<void(HDC)> change;
    const char* named; // in the differences; NULL when the change is undone and none remain
};

TEST(DcBalance, NamesWhatPaintingLeftChanged) {
    // Created once for all cases, so no canvas may still hold them when they are deleted at the
    // end.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HFONT font = CreateFontW(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"DejaVu Sans");
    const Case cases[] = {
        {"pen left selected", [&](HDC dc) { SelectObject(dc, pen); }, "pen"},
        {"font left selected", [&](HDC dc) { SelectObject(dc, font); }, "font"},
        {"stock brush left selected", [](HDC dc) { SelectObject(dc, GetStockObject(BLACK_BRUSH)); }, "brush"},
        {"raster operation", [](HDC dc) { SetROP2(dc, R2_NOT); }, "raster operation"},
        {"background mode", [](HDC dc) { SetBkMode(dc, TRANSPARENT); }, "background mode"},
        {"text colour", [](HDC dc) { SetTextColor(dc, RGB(200, 0, 0)); }, "text colour"},
        {"mapping mode", [](HDC dc) { SetMapMode(dc, MM_ISOTROPIC); }, "mapping mode"},
        {"viewport origin", [](HDC dc) { SetViewportOrgEx(dc, 5, 6, nullptr); }, "viewport origin"},
        {"SaveDC without RestoreDC", [](HDC dc) { SaveDC(dc); }, "SaveDC depth"},
        {"pen selected and put back", [&](HDC dc) { SelectObject(dc, SelectObject(dc, pen)); }, nullptr},
        {"SaveDC and RestoreDC around changes",
         [](HDC dc) {
             // SaveDC returns the level that RestoreDC needs. Going back to it undoes both changes
             // and the depth together.
             const int saved = SaveDC(dc);
             SetROP2(dc, R2_XORPEN);
             SetMapMode(dc, MM_ISOTROPIC);
             RestoreDC(dc, saved);
         },
         nullptr},
        {"drawing moves only the current position",
         [](HDC dc) {
             // The current position ends at (3, 3) and pixels have changed, yet neither counts as
             // a difference.
             MoveToEx(dc, 1, 1, nullptr);
             LineTo(dc, 3, 3);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from a new DC, so no change can carry over into the next one.
        Canvas canvas(4, 4);
        const gdi::DcPicture before = gdi::PictureOfDc(canvas.dc);
        ASSERT_TRUE(before.valid);
        c.change(canvas.dc);
        const std::string changes = gdi::DcChangesSince(canvas.dc, before);
        if (c.named)
            EXPECT_NE(changes.find(c.named), std::string::npos) << c.what << ": " << changes;
        else
            EXPECT_EQ(changes, "") << c.what;
        // Cleans up for the cases that leave something behind. RestoreDC to level 1 unwinds a
        // SaveDC left open, and the stock pen and font push out the test's own objects, which can
        // then be deleted after the loop.
        RestoreDC(canvas.dc, 1);
        SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
        SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    }
    DeleteObject(pen);
    DeleteObject(font);
}

} // namespace
