// make_app_icon: draws the host's application icon, a page with a red stamp across it, at the
// sizes the desktop's icon theme asks for: make_app_icon <folder> <size>... writes
// <folder>/<size>x<size>/dodhost.png. Each pixel is the coverage of 8 x 8 samples, so the small
// sizes stay legible and the large ones smooth.
#include "platform/present/png_encode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Colour {
    double r, g, b, a;
};

constexpr int kSamples = 8;
constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kOutline{0.35, 0.38, 0.42, 1};
constexpr Colour kPaper{1, 1, 1, 1};
constexpr Colour kFold{0.82, 0.85, 0.89, 1};
constexpr Colour kLine{0.62, 0.66, 0.72, 1};
constexpr Colour kStamp{0.80, 0.10, 0.12, 1};

Colour Over(Colour top, Colour under) {
    const double a = top.a + under.a * (1 - top.a);
    if (a <= 0)
        return kClear;
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The colour at a point of the unit square (0,0 top left); `stroke` is an outline's width in it.
Colour At(double x, double y, double stroke) {
    Colour c = kClear;
    // The sheet, its top right corner folded over.
    const double left = 0.17, right = 0.83, top = 0.05, bottom = 0.95, fold = 0.2;
    const bool inSheet =
        x >= left && x <= right && y >= top && y <= bottom && (right - x) + (y - top) >= fold;
    if (inSheet) {
        const bool edge = x < left + stroke || x > right - stroke || y < top + stroke ||
                          y > bottom - stroke || (right - x) + (y - top) < fold + stroke * 1.4;
        c = edge ? kOutline : kPaper;
        // Lines of text on the upper half.
        for (int i = 0; i < 3; ++i) {
            const double lineTop = 0.24 + i * 0.12;
            if (!edge && y >= lineTop && y <= lineTop + std::max(stroke, 0.05) && x >= left + 0.1 &&
                x <= right - (i == 0 ? 0.26 : 0.1))
                c = kLine;
        }
    }
    // The folded corner.
    if (x <= right && y >= top && (right - x) + (y - top) <= fold && x >= right - fold && y <= top + fold)
        c = (x > right - fold + stroke && y < top + fold - stroke) ? kFold : kOutline;
    // The stamp: a frame turned a little, with a bar inside, over the lower half.
    const double angle = -0.28, cx = 0.5, cy = 0.7;
    const double u = (x - cx) * std::cos(angle) - (y - cy) * std::sin(angle);
    const double v = (x - cx) * std::sin(angle) + (y - cy) * std::cos(angle);
    const double halfW = 0.42, halfH = 0.15, frame = std::max(stroke * 1.5, 0.055);
    if (std::abs(u) <= halfW && std::abs(v) <= halfH) {
        const bool ring = std::abs(u) > halfW - frame || std::abs(v) > halfH - frame;
        const bool bar = std::abs(v) < std::max(stroke, 0.035) && std::abs(u) < halfW - 2.2 * frame;
        if (ring || bar)
            c = Over(kStamp, c);
    }
    return c;
}

bool WriteIcon(const std::filesystem::path& folder, int size) {
    present::PngImage image{size, size, 4, 8, {}};
    const double stroke = 1.0 / size; // a pixel at every size
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Colour c = At((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size,
                                  std::max(stroke, 0.02));
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            auto sample = [&](double premultiplied) {
                return static_cast<uint16_t>(a > 0 ? std::lround(255 * premultiplied / a) : 0);
            };
            image.samples.insert(image.samples.end(),
                                 {sample(r), sample(g), sample(b),
                                  static_cast<uint16_t>(std::lround(255 * a / (kSamples * kSamples)))});
        }
    const std::filesystem::path sized = folder / (std::to_string(size) + "x" + std::to_string(size));
    std::error_code error;
    std::filesystem::create_directories(sized, error);
    std::string bytes;
    if (error || !present::EncodePng(image, &bytes))
        return false;
    std::ofstream out(sized / "dodhost.png", std::ios::binary | std::ios::trunc);
    return bool(out.write(bytes.data(), std::streamsize(bytes.size())));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_app_icon <folder> <size>...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024 || !WriteIcon(argv[1], size)) {
            std::fprintf(stderr, "make_app_icon: cannot write the %s px icon into %s\n", argv[i], argv[1]);
            return 1;
        }
    }
    return 0;
}
