// Blits whose destination reaches far past the surface, as a stamp placed far off a page asks: the
// work and memory follow the visible part, and corners past int's range neither overflow nor wrap.
#include "canvas.h"
#include "tests/afx/alloc_probe.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr int kW = 6, kH = 4;

// Every pixel of the 6 x 4 source tells its column and row apart.
COLORREF SourcePixel(int x, int y) {
    return RGB(40 * x + 10, 60 * y + 10, 200);
}

struct SourceDib {
    BITMAPINFO info{};
    std::vector<uint32_t> bits;
    SourceDib() {
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                bits.push_back(gdi::PixelFromColorref(SourcePixel(x, y)));
    }
};

constexpr int kSame = -1; // the canvas pixel takes the source pixel of its own column or row
constexpr int kNone = -2; // the canvas is left as it is

struct FarCase {
    const char* story;
    int x, y, w, h;
    int column, row; // the source column and row every canvas pixel takes, or kSame / kNone
    int scale = 1;   // device pixels per logical unit; kSame counts device pixels
};

const FarCase kFarCases[] = {
    {"a stamp 2147483647 wide: 12 bytes a column made 24 GB before clipping", 0, 0, INT_MAX, kH, 0, kSame},
    {"100,000,000 wide: start-up took 3 s and 1.2 GB", 0, 0, 100000000, kH, 0, kSame},
    {"the far end of a wide stretch shows the source's last column", kW - 100000000, 0, 100000000, kH, kW - 1,
     kSame},
    {"2147483647 tall", 0, 0, kW, INT_MAX, kSame, 0},
    {"mirrored from x 2147483647 across the whole int range", INT_MAX, 0, INT_MIN, kH, kW - 1, kSame},
    {"entirely left of the surface", INT_MIN, 0, INT_MAX, kH, kNone, kNone},
    {"x + width passes int's range: it wrapped to a visible rectangle", INT_MAX - 2, 0, 10, kH, kNone, kNone},
    {"y + height passes int's range below zero", 0, INT_MIN + 2, kW, -10, kNone, kNone},
    {"a far corner beyond int only once mapped to the device", INT_MAX / 2 + 10, 0, 10, kH, kNone, kNone, 2},
    {"a mapped rectangle from far left reaching onto the surface", -(INT_MAX / 2), 0, INT_MAX / 2 + 3, kH / 2,
     kW - 1, kSame, 2},
};

// The canvas pixel (x, y) of a case, worked out from the table.
COLORREF Expected(const FarCase& c, int x, int y) {
    if (c.column == kNone || c.row == kNone)
        return RGB(255, 255, 255);
    return SourcePixel(c.column == kSame ? x : c.column, c.row == kSame ? y : c.row);
}

TEST(FarBlits, OnlyTheVisiblePartCostsAndFarCornersNeverWrap) {
    SourceDib source;
    for (const FarCase& c : kFarCases) {
        Canvas canvas(kW, kH);
        if (c.scale != 1) {
            SetMapMode(canvas.dc, MM_ANISOTROPIC);
            SetWindowExtEx(canvas.dc, 1, 1, nullptr);
            SetViewportExtEx(canvas.dc, c.scale, c.scale, nullptr);
        }
        SetStretchBltMode(canvas.dc, HALFTONE);
        afxtest::ResetLargestAllocation();
        StretchDIBits(canvas.dc, c.x, c.y, c.w, c.h, 0, 0, kW, kH, source.bits.data(), &source.info,
                      DIB_RGB_COLORS, SRCCOPY);
        EXPECT_LT(afxtest::LargestAllocation(), size_t(64 * 1024)) << c.story;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(canvas.At(x, y), Expected(c, x, y)) << c.story << " at (" << x << ", " << y << ")";
    }
}

TEST(FarBlits, TransparentAndAlphaBlitsClipBeforeTheyAllocate) {
    SourceDib dib;
    Canvas source(kW, kH);
    StretchDIBits(source.dc, 0, 0, kW, kH, 0, 0, kW, kH, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY);
    SetPixel(source.dc, 0, 0, RGB(1, 2, 3));
    Canvas keyed(kW, kH, RGB(0, 0, 0)), blended(kW, kH, RGB(0, 0, 0));
    BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    afxtest::ResetLargestAllocation();
    // Far wider than the canvas: every visible pixel takes source column 0.
    ASSERT_TRUE(TransparentBlt(keyed.dc, 0, 0, INT_MAX, kH, source.dc, 0, 0, kW, kH, RGB(1, 2, 3)));
    ASSERT_TRUE(AlphaBlend(blended.dc, 0, 0, INT_MAX, kH, source.dc, 0, 0, kW, kH, half));
    EXPECT_LT(afxtest::LargestAllocation(), size_t(64 * 1024));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            COLORREF s = SourcePixel(0, y);
            EXPECT_EQ(keyed.At(x, y), y == 0 ? RGB(0, 0, 0) : s) << "keyed at (" << x << ", " << y << ")";
            COLORREF half_s =
                y == 0 ? RGB(1, 1, 2) : RGB(GetRValue(s) / 2, GetGValue(s) / 2, GetBValue(s) / 2);
            COLORREF got = blended.At(x, y);
            EXPECT_LE(std::abs(GetRValue(got) - GetRValue(half_s)) +
                          std::abs(GetGValue(got) - GetGValue(half_s)) +
                          std::abs(GetBValue(got) - GetBValue(half_s)),
                      3)
                << "blended at (" << x << ", " << y << ")";
        }
}

// Fills of rectangles from outside: a far corner past int's range once wrapped round to cover the
// surface, and a rectangle across all of int's range looped over four billion rows.
TEST(FarBlits, FillsAndPatternBlitsPaintWhatTheRectangleCovers) {
    struct Case {
        const char* story;
        int x, y, w, h; // PatBlt's; FillRect and InvertRect take the same rectangle, its far corner
                        // held at INT_MAX
        bool covers;    // the rectangle covers the whole canvas, else none of it
    };
    const Case cases[] = {
        {"from just off the top left to the ends of int", -2, -2, INT_MAX, INT_MAX, true},
        {"x + width past the right end of int: it wrapped to a rectangle over the canvas", INT_MAX - 2, 0, 10,
         kH, false},
    };
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const Case& c : cases) {
        Canvas filled(kW, kH), patterned(kW, kH), inverted(kW, kH);
        const RECT rect{c.x, c.y, c.covers ? INT_MAX : c.x + 2, c.covers ? INT_MAX : c.y + c.h};
        FillRect(filled.dc, &rect, black);
        InvertRect(inverted.dc, &rect);
        SelectObject(patterned.dc, black);
        PatBlt(patterned.dc, c.x, c.y, c.w, c.h, PATCOPY);
        const COLORREF want = c.covers ? RGB(0, 0, 0) : RGB(255, 255, 255);
        for (const Canvas* canvas : {&filled, &inverted, &patterned})
            EXPECT_EQ(canvas->Mask(), Canvas(kW, kH, want).Mask()) << c.story;
    }
}

} // namespace
