// Seeded random runs that hold the exact fast paths to the general ones on the same inputs:
// halving 24-bit and grey images, mixing 24-bit images through grey masks (all-or-nothing
// stamp masks and masks with every weight between), at several strengths, offsets and clips, and
// reduced drawing, of blocks and of described adjusted blocks read through their curve.
#include "hostlib/image/affine8.h"
#include "hostlib/image/dibview.h"
#include "hostlib/image/fastpaths.h"
#include "hostlib/image/pviz.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>

namespace {

std::unique_ptr<PViz> RandomImage(std::mt19937& rng, int type, int width, int height, bool twoLevels) {
    auto image = std::make_unique<PViz>();
    EXPECT_TRUE(image->CreateImage(type, width, height, 0, nullptr, 0, 0, 15, 0, 0));
    viz::img::DibView view;
    EXPECT_TRUE(viz::img::ViewBlock(image->GetHandle(), &view));
    size_t bytes = size_t(width) * (type == 1 ? 3 : 1);
    for (int y = 0; y < height; ++y) {
        BYTE* row = view.Row(y);
        for (size_t i = 0; i < bytes; ++i)
            row[i] = twoLevels ? ((rng() & 1) ? 255 : 0) : BYTE(rng());
    }
    return image;
}

// The whole block, header and pixels, as bytes.
std::vector<uint8_t> BytesOf(const PViz& image) {
    HGLOBAL block = image.GetHandle();
    const auto* p = static_cast<const uint8_t*>(GlobalLock(block));
    std::vector<uint8_t> bytes(p, p + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// Every byte of every row random, whatever the type's layout.
std::unique_ptr<PViz> Noise(std::mt19937& rng, int type, int width, int height) {
    auto image = std::make_unique<PViz>();
    EXPECT_TRUE(image->CreateImage(type, width, height, 0, nullptr, 0, 0, 15, 0, 0)) << "type " << type;
    viz::img::DibView view;
    EXPECT_TRUE(viz::img::ViewBlock(image->GetHandle(), &view));
    for (int y = 0; y < height; ++y)
        for (size_t i = 0; i < view.stride; ++i)
            view.Row(y)[i] = BYTE(rng());
    return image;
}

// The surface after drawing the image onto paper at the zoom, from `origin` into `dest`.
std::vector<uint32_t> Drawn(PViz& image, POINT origin, RECT dest, int zoom) {
    gdi::Surface surface{41, 29, 0xEEEEEE};
    HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, nullptr);
    EXPECT_TRUE(VIZ_DrawImage(dc, &image, origin, nullptr, &dest, zoom));
    DeleteDC(dc);
    return surface.pixels;
}

class FastPaths : public ::testing::Test {
protected:
    void TearDown() override {
        viz::img::EnableFastPaths(true);
        viz::img::LimitToBaselineVectors(false);
    }
    std::mt19937 rng{20261225};
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
};

TEST_F(FastPaths, HalvingMatchesTheAreaResampler) {
    for (int run = 0; run < 40; ++run) {
        int type = run % 2 ? 5 : 1, w = Between(1, 37), h = Between(1, 23);
        auto source = RandomImage(rng, type, 2 * w, 2 * h, false);
        PViz fast, general;
        viz::img::EnableFastPaths(true);
        ASSERT_TRUE(fast.GenerateImageW(source.get(), 7, w, h));
        viz::img::EnableFastPaths(false);
        ASSERT_TRUE(general.GenerateImageW(source.get(), 7, w, h));
        ASSERT_EQ(BytesOf(fast), BytesOf(general)) << "type " << type << ", " << 2 * w << " x " << 2 * h;
    }
}

TEST_F(FastPaths, MixingThroughAMaskMatchesTheGeneralPath) {
    for (int run = 0; run < 60; ++run) {
        int w = Between(1, 41), h = Between(1, 29);
        auto base = RandomImage(rng, 1, w, h, false);
        auto source = RandomImage(rng, 1, Between(1, 41), Between(1, 29), false);
        auto mask = RandomImage(rng, 5, source->GetImageWidth(), source->GetImageHeight(), run % 3 == 0);
        POINT offset{Between(-10, 10), Between(-10, 10)};
        RECT clip{Between(-5, w), Between(-5, h), Between(0, w + 5), Between(0, h + 5)};
        int strength = run % 4 == 0 ? 100 : Between(0, 100);
        bool withMask = run % 5 != 4, withClip = run % 2 == 0;
        PViz fast(*base), general(*base);
        viz::img::EnableFastPaths(true);
        ASSERT_TRUE(fast.CombineImage(source.get(), withMask ? mask.get() : nullptr, &offset,
                                      withClip ? &clip : nullptr, nullptr, 0, strength));
        viz::img::EnableFastPaths(false);
        ASSERT_TRUE(general.CombineImage(source.get(), withMask ? mask.get() : nullptr, &offset,
                                         withClip ? &clip : nullptr, nullptr, 0, strength));
        ASSERT_EQ(BytesOf(fast), BytesOf(general)) << "run " << run << ", strength " << strength;
    }
}

TEST_F(FastPaths, ReducedDrawingMatchesTheGeneralPath) {
    const int types[] = {1, 8, 5, 3, 9, 6};
    for (int run = 0; run < 120; ++run) {
        int type = types[run % 6], w = Between(1, 70), h = Between(1, 50), n = Between(2, 19);
        auto image = Noise(rng, type, w, h);
        POINT origin{Between(-3, w + 2), Between(-3, h + 2)};
        RECT dest{Between(0, 6), Between(0, 4), Between(7, 41), Between(5, 29)};
        viz::img::LimitToBaselineVectors(run % 4 == 3);
        viz::img::EnableFastPaths(true);
        std::vector<uint32_t> fast = Drawn(*image, origin, dest, -n);
        viz::img::EnableFastPaths(false);
        ASSERT_EQ(fast, Drawn(*image, origin, dest, -n))
            << "run " << run << ": type " << type << ", " << w << " x " << h << " at 1:" << n << " from ("
            << origin.x << ", " << origin.y << ")";
    }
}

// An adjustment that describes a block and the same adjustment applied in place to a block made.
struct Describer {
    const char* name;
    std::function<BOOL(const PViz& source, const RECT& r, PViz* described)> describe;
    std::function<BOOL(const PViz& source, PViz* made)> apply;
};

// A described block drawn at any zoom (a reduction reads the source through the curve; the others
// make the block) against the block made by copying the rectangle out and adjusting it in place,
// drawn by the general path. The rectangle may reach past the source's right and bottom edges, and
// the drawn image is an exact copy of the described one, as the sample button keeps it.
TEST_F(FastPaths, DescribedAdjustedBlockDrawsAsTheBlockMadeAndAdjusted) {
    const int zooms[] = {-2, -3, -5, -8, -16, 1, 2, 0};
    for (int run = 0; run < 80; ++run) {
        int type = run % 3 ? 1 : 8, w = Between(1, 80), h = Between(1, 60);
        auto source = Noise(rng, type, w, h);
        RECT r{Between(0, w - 1), Between(0, h - 1), 0, 0};
        r.right = Between(int(r.left) + 1, w + 20), r.bottom = Between(int(r.top) + 1, h + 20);
        // Extreme contrast makes a table the vector kernels refuse; the others are lines. The
        // enhancement is never a line.
        int contrast = run % 5 == 4 ? 100 : Between(-100, 99), bright = Between(-100, 100);
        int contrasts[4] = {contrast, contrast, contrast, contrast},
            brights[4] = {bright, bright, bright, bright};
        float level = float(Between(1, 8)) / 8;
        auto red = short(Between(-100, 100)), green = short(Between(-100, 100)),
             blue = short(Between(-100, 100));
        const Describer describers[] = {
            {"contrast and brightness",
             [&](const PViz& s, const RECT& b, PViz* d) {
                 return VIZ_CBEnhancementBlock(&s, &b, d, contrasts, brights);
             },
             [&](const PViz&, PViz* m) { return VIZ_CBEnhancement(m, m, contrasts, brights, 0, 0, 0); }},
            {"enhancement",
             [&](const PViz& s, const RECT& b, PViz* d) {
                 return VIZ_AutoEnhancementBlock(&s, &b, d, level);
             },
             [&](const PViz& s, PViz* m) { return VIZ_AutoEnhancement(&s, m, level, 0, 0, 0, 0); }},
            {"tint",
             [&](const PViz& s, const RECT& b, PViz* d) {
                 return VIZ_ColorTintBlock(&s, &b, d, red, green, blue, 100);
             },
             [&](const PViz&, PViz* m) {
                 HGLOBAL in = m->Detach(), out = nullptr;
                 BOOL done = VIZ_ColorTintAddByRGB(&in, &out, red, green, blue, 0, 0, 100) && m->Attach(out);
                 GlobalFree(in);
                 return done;
             }},
        };
        int zoom = zooms[run % 8];
        RECT dest{Between(0, 6), Between(0, 4), Between(7, 41), Between(5, 29)};
        POINT origin{Between(0, 5), Between(0, 5)};
        for (const Describer& d : describers) {
            PViz described, shown, made;
            ASSERT_TRUE(d.describe(*source, r, &described)) << d.name;
            ASSERT_TRUE(shown.GenerateImageW(&described, 15, 0, 0));
            ASSERT_TRUE(made.CreateImage(source->GetBI(), r.right - r.left, r.bottom - r.top, 11, 15, 0, 0));
            ASSERT_TRUE(made.CopyRect(source.get(), nullptr, &r, 0));
            ASSERT_TRUE(d.apply(*source, &made)) << d.name;
            viz::img::EnableFastPaths(true);
            std::vector<uint32_t> fast = Drawn(shown, origin, dest, zoom);
            viz::img::EnableFastPaths(false);
            ASSERT_EQ(fast, Drawn(made, origin, dest, zoom))
                << d.name << ", run " << run << ": type " << type << ", block (" << r.left << ", " << r.top
                << ", " << r.right << ", " << r.bottom << ") of " << w << " x " << h << ", contrast "
                << contrast << ", brightness " << bright << ", level " << level << ", tint (" << red << ", "
                << green << ", " << blue << "), zoom " << zoom;
            ASSERT_EQ(BytesOf(described), BytesOf(made)) << d.name << ", run " << run;
        }
    }
}

} // namespace
