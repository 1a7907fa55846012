// Mapping modes and coordinate conversion.
#include "canvas.h"

namespace {

// Checks how extents and origins turn logical coordinates into device ones, first through the
// conversion calls and then through a filled rectangle. A device coordinate is (logical - window
// origin) * viewport extent / window extent + viewport origin. Each test sets the mapping mode
// before the extents, because MM_TEXT ignores them.
struct IsoCase {
    SIZE window, viewport;
    SIZE expectedViewport; // after the isotropic adjustment
    POINT logical, device;
};

TEST(Mapping, IsotropicKeepsTheAspectRatio) {
    const IsoCase cases[] = {
        {{100, 50}, {200, 200}, {200, 100}, {100, 50}, {200, 100}},   // x scale wins
        {{50, 100}, {200, 200}, {100, 200}, {50, 100}, {100, 200}},   // y scale wins
        {{400, 300}, {200, 200}, {200, 150}, {400, 300}, {200, 150}}, // window larger: scale 1/2
        {{3, 3}, {10, 10}, {10, 10}, {1, 2}, {3, 7}},                 // 3.33 and 6.67 round to nearest
        {{300, 100}, {100, -100}, {100, -33}, {30, 30}, {10, -10}},   // the sign of an extent is kept
    };
    for (const IsoCase& c : cases) {
        Canvas canvas(2, 2);
        SetMapMode(canvas.dc, MM_ISOTROPIC);
        SetWindowExtEx(canvas.dc, c.window.cx, c.window.cy, nullptr);
        // The axis with the larger scale is shrunk to match the other. For window 300x100 and
        // viewport 100x-100 the scales are 1/3 and 1, so the height becomes -33, and logical y 30
        // maps to -9.9, rounded to -10.
        SetViewportExtEx(canvas.dc, c.viewport.cx, c.viewport.cy, nullptr);
        SIZE vp;
        GetViewportExtEx(canvas.dc, &vp);
        EXPECT_EQ(vp.cx, c.expectedViewport.cx) << c.window.cx << "x" << c.window.cy;
        EXPECT_EQ(vp.cy, c.expectedViewport.cy) << c.window.cx << "x" << c.window.cy;
        // LPtoDP converts in place, so it gets a copy of the constant table entry.
        POINT p = c.logical;
        LPtoDP(canvas.dc, &p, 1);
        EXPECT_EQ(p.x, c.device.x) << c.window.cx << "x" << c.window.cy;
        EXPECT_EQ(p.y, c.device.y) << c.window.cx << "x" << c.window.cy;
    }
}

TEST(Mapping, OriginsOffsetBothWaysAndDPtoLPInverts) {
    Canvas canvas(2, 2);
    SetMapMode(canvas.dc, MM_ANISOTROPIC);
    SetWindowExtEx(canvas.dc, 10, 10, nullptr);
    SetViewportExtEx(canvas.dc, 30, 20, nullptr);
    SetWindowOrgEx(canvas.dc, 5, 5, nullptr);
    SetViewportOrgEx(canvas.dc, 100, 0, nullptr);
    // The offset adds to the origin already set: (100, 0) becomes (100, 50).
    OffsetViewportOrgEx(canvas.dc, 0, 50, nullptr);
    POINT p{15, 10};
    LPtoDP(canvas.dc, &p, 1);
    EXPECT_EQ(p.x, 130); // (15 - 5) * 3 + 100
    EXPECT_EQ(p.y, 60);  // (10 - 5) * 2 + 50
    DPtoLP(canvas.dc, &p, 1);
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 10);
    EXPECT_EQ(SetMapMode(canvas.dc, MM_TEXT), MM_ANISOTROPIC);
    SIZE ext;
    GetWindowExtEx(canvas.dc, &ext);
    // Returning to MM_TEXT resets the extents to 1, and the later attempt to set 7 reports success
    // without changing them.
    EXPECT_EQ(ext.cx, 1);
    EXPECT_TRUE(SetWindowExtEx(canvas.dc, 7, 7, nullptr)) << "ignored in MM_TEXT";
    GetWindowExtEx(canvas.dc, &ext);
    EXPECT_EQ(ext.cx, 1);
}

TEST(Mapping, DrawingFollowsTheMapping) {
    Canvas canvas(8, 8);
    SetMapMode(canvas.dc, MM_ISOTROPIC);
    SetWindowExtEx(canvas.dc, 4, 4, nullptr);
    SetViewportExtEx(canvas.dc, 8, 8, nullptr);
    SetViewportOrgEx(canvas.dc, 2, 0, nullptr);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT r{0, 1, 2, 2};
    FillRect(canvas.dc, &r, black);
    // Scale 2 and a viewport origin of 2 in x: left 0 * 2 + 2 = 2, right 2 * 2 + 2 = 6, top 1 * 2
    // = 2, bottom 2 * 2 = 4.
    EXPECT_EQ(Str(PaintedBox(canvas)), Str(RECT{2, 2, 6, 4}));
    DeleteObject(black);
}

} // namespace
