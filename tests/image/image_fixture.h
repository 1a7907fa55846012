// Small helpers for image tests: images made and read pixel by pixel through the public members
// (FillRect to write) and the row decoder (to read), colours as 0x00RRGGBB.
#pragma once

#include "hostlib/image/pixelrow.h"
#include "hostlib/image/pviz.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace imagetest {

inline std::unique_ptr<PViz> Make(int type, int width, int height, uint32_t fill = 0) {
    auto image = std::make_unique<PViz>();
    EXPECT_TRUE(image->CreateImage(type, width, height, 0, nullptr, 0, 0, 15, 0, 0)) << "type " << type;
    if (fill)
        image->FillRect(nullptr, fill);
    return image;
}

inline void Put(PViz& image, int x, int y, uint32_t rgb) {
    RECT r{x, y, x + 1, y + 1};
    image.FillRect(&r, rgb);
}

inline uint32_t At(const PViz& image, int x, int y) {
    viz::img::DibView view;
    if (!viz::img::ViewBlock(image.GetHandle(), &view))
        return 0xFFFFFFFF;
    uint8_t bgr[3];
    viz::img::DecodeRow8(view, y, x, 1, bgr);
    return (uint32_t(bgr[2]) << 16) | (uint32_t(bgr[1]) << 8) | bgr[0];
}

inline std::array<uint16_t, 3> At16(const PViz& image, int x, int y) {
    viz::img::DibView view;
    std::array<uint16_t, 3> bgr{};
    if (viz::img::ViewBlock(image.GetHandle(), &view))
        viz::img::DecodeRow16(view, y, x, 1, bgr.data());
    return bgr;
}

// Writes 16-bit B, G, R samples into any image (grey images take their luma).
inline void Put16(PViz& image, int x, int y, std::array<uint16_t, 3> bgr) {
    viz::img::DibView view;
    ASSERT_TRUE(viz::img::ViewBlock(image.GetHandle(), &view));
    viz::img::EncodeRow16(view, y, x, 1, bgr.data(), nullptr);
}

inline int Channel(uint32_t rgb, int shift) {
    return int((rgb >> shift) & 0xff);
}

inline int MaxChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

} // namespace imagetest
