/*
 * Computes a landscape pixel by pixel into a new 24-bit image. Scene gives the colour for a
 * position in the unit square, Grain adds noise derived from the pixel's coordinates, and
 * MakeGeneratedPhoto clamps their sum into bytes.
 */
#include "app/generated_photo.h"

#include "hostlib/image/dibview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {
namespace {

struct Rgb {
    double r, g, b;
};

// A t of 0 gives a and 1 gives b; t is not clamped here, so callers keep it in that range.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A cheap hash of the pixel position: the grain, the same for the same seed.
double Grain(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low ten bits, 0 to 1023, become -0.5 to 0.5; the caller's factor of 18 makes that at
    // most 9 levels either way.
    return double((h ^ (h >> 16)) & 1023) / 1023.0 - 0.5;
}

Rgb Scene(double u, double v) {
    const Rgb sky{120, 150, 200}, horizon{200, 200, 205}, hill{60, 100, 60}, water{60, 90, 130};
    // The ridge stays between 0.46 and 0.64, so it lies above the water line at 0.8. The tests
    // below run from front to back: water, hills, sun, sky.
    double hillTop = 0.55 + 0.06 * std::sin(u * 9.0) + 0.03 * std::sin(u * 23.0 + 1.0);
    if (v > 0.8)
        return Mix(water, Rgb{90, 120, 150}, (v - 0.8) * 5 * (0.5 + 0.5 * std::sin(u * 40 + v * 90)));
    // The hill colour is fully blended a quarter of the height below the ridge; from 0.46 down to
    // 0.8 the factor would reach 1.36, hence the clamp.
    if (v > hillTop)
        return Mix(hill, Rgb{110, 130, 70}, std::clamp((v - hillTop) * 4, 0.0, 1.0));
    double sun = std::hypot(u - 0.72, v - 0.22);
    if (sun < 0.06)
        return {235, 225, 190};
    return Mix(sky, horizon, v / std::max(hillTop, 0.01));
}

} // namespace

std::unique_ptr<PViz> MakeGeneratedPhoto(int width, int height, unsigned seed) {
    auto photo = std::make_unique<PViz>();
    if (!photo->CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0))
        return nullptr;
    viz::img::DibView view;
    if (!viz::img::ViewBlock(photo->GetHandle(), &view))
        return nullptr;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = view.Row(y);
        // Samples the pixel's centre: row 0 of 4 gives 0.125.
        double v = (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            Rgb c = Scene((x + 0.5) / width, v);
            double grain = Grain(uint32_t(x), uint32_t(y), seed) * 18;
            // Bytes are stored in the order blue, green, red.
            row[3 * x + 0] = uint8_t(std::clamp(c.b + grain, 0.0, 255.0));
            row[3 * x + 1] = uint8_t(std::clamp(c.g + grain, 0.0, 255.0));
            row[3 * x + 2] = uint8_t(std::clamp(c.r + grain, 0.0, 255.0));
        }
    }
    return photo;
}

} // namespace host
