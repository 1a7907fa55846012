// The one-pass histograms against a count made pixel by pixel through the row decoder, for the
// layouts counted directly (24-bit, 32-bit, 8-bit grey) and at widths that leave a tail.
#include "hostlib/image/histogram.h"
#include "tests/image/image_fixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace imagetest;

namespace {

viz::img::Histograms SlowCount(const viz::img::DibView& view) {
    viz::img::Histograms h;
    for (auto& b : h.bins)
        b.assign(256, 0);
    std::vector<uint8_t> row(size_t(view.width) * 3);
    for (int y = 0; y < view.height; ++y) {
        viz::img::DecodeRow8(view, y, 0, view.width, row.data());
        for (size_t i = 0; i < row.size(); i += 3) {
            for (int c = 0; c < 3; ++c)
                ++h.bins[c][row[i + size_t(c)]];
            ++h.bins[3][viz::img::Luma8(row[i], row[i + 1], row[i + 2])];
        }
    }
    h.total = uint64_t(view.width) * uint64_t(view.height);
    return h;
}

TEST(Histograms, EqualAPixelByPixelCount) {
    std::mt19937 random(7);
    for (int type : {1, 8, 5, 3})
        for (int width : {1, 3, 4, 7, 64, 131}) {
            auto image = Make(type, width, 9);
            // Runs of equal pixels as in smooth images, then random ones.
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < width; ++x)
                    Put(*image, x, y, y < 3 ? 0x405060u : uint32_t(random()) & 0xFFFFFF);
            viz::img::DibView view;
            ASSERT_TRUE(viz::img::ViewBlock(image->GetHandle(), &view));
            viz::img::Histograms slow = SlowCount(view);
            bool grey = type == 5;
            viz::img::Histograms fast = viz::img::MeasureHistograms(view, grey);
            EXPECT_EQ(fast.total, slow.total);
            for (int c = 0; c < (grey ? 4 : 3); ++c)
                EXPECT_EQ(fast.bins[c], slow.bins[c])
                    << "type " << type << " width " << width << " channel " << c;
        }
}

} // namespace
