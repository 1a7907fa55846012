/*
 * Computes a synthetic landscape pixel by pixel and stores it as a 24-bit bottom-up bitmap.
 * GeneratePhoto first works out the horizon height of each column, then asks PixelAt for the
 * colour of each position, which adds grain and clamps the result. Nothing random or stateful is
 * involved, so equal sizes give equal pictures.
 */
#include "app/samples/thumb_photo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace host {
namespace {

struct Rgb {
    int r, g, b;
};

// Grain runs from -8 to 7, so the sun's red of 255 can reach 262, which would wrap to 6 when
// stored in a byte.
int Clamp(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// Grain from the pixel's position alone, so that any block of the photo can be made on its own.
int Grain(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h >> 24) & 15) - 8;
}

Rgb PixelAt(int x, int y, int width, int height, const std::vector<int>& horizon) {
    // At 6000 by 4000 the sun is centred at (4200, 1000) with radius 400. It is tested before the
    // sky, which would otherwise cover it.
    const int sunX = width * 7 / 10, sunY = height / 4, sunR = height / 10;
    const long long dx = x - sunX, dy = y - sunY;
    Rgb c;
    if (dx * dx + dy * dy <= (long long)sunR * sunR) {
        c = {255, 226, 120};
    } else if (y < horizon[size_t(x)]) {
        const int t = y * 255 / height;
        c = {70 + t / 3, 130 + t / 4, 230 - t / 5};
    } else {
        const int depth = (y - horizon[size_t(x)]) * 255 / height;
        // A furrow is 50 pixels wide at width 6000; the minimum of 2 avoids a division by zero
        // below width 120.
        const int rows = ((x + y / 3) / std::max(width / 120, 2)) % 2; // furrows that lean with depth
        c = {60 + depth / 4 + rows * 25, 120 + depth / 6 - rows * 20, 40 + rows * 10};
    }
    const int grain = Grain(x, y);
    return {Clamp(c.r + grain), Clamp(c.g + grain), Clamp(c.b + grain)};
}

} // namespace

std::unique_ptr<PViz> GeneratePhoto(int width, int height) {
    auto photo = std::make_unique<PViz>();
    if (!photo->CreateImage(viz::kImageTrueColor, width, height, 0, nullptr, 0, 0, 15, 0, 0))
        return nullptr;
    std::vector<int> horizon(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double u = double(x) / width;
        horizon[size_t(x)] =
            int(height * (0.55 + 0.06 * std::sin(u * 9.0) + 0.03 * std::sin(u * 23.0 + 1.0)));
    }
    BITMAPINFOHEADER* header = photo->GetBIH();
    auto* bits = reinterpret_cast<uint8_t*>(header) + header->biSize;
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, so the stride is 16.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bits + size_t(height - 1 - y) * stride; // rows are stored bottom-up
        for (int x = 0; x < width; ++x) {
            const Rgb c = PixelAt(x, y, width, height, horizon);
            row[size_t(x) * 3] = uint8_t(c.b);
            row[size_t(x) * 3 + 1] = uint8_t(c.g);
            row[size_t(x) * 3 + 2] = uint8_t(c.r);
        }
    }
    return photo;
}

} // namespace host
