// Seeded random runs that hold the exact fast paths to the general ones on the same inputs:
// halving 24-bit and grey images, and mixing 24-bit images through grey masks (all-or-nothing
// stamp masks and masks with every weight between), at several strengths, offsets and clips.
#include "hostlib/image/dibview.h"
#include "hostlib/image/fastpaths.h"
#include "hostlib/image/pviz.h"

#include <gtest/gtest.h>

#include <cstring>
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

class FastPaths : public ::testing::Test {
protected:
    void TearDown() override { viz::img::EnableFastPaths(true); }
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

} // namespace
