// Seeded random runs that hold the quick paths of blits and lines to a slower reference: a plain
// copy against a raster operation that computes the same pixels the general way, and thin lines
// against the nearest pixel to the ideal line found by search.
#include "canvas.h"

#include <cstring>
#include <random>
#include <set>
#include <utility>

namespace {

constexpr int kSize = 40;

// A random 24-bit DIB, bottom-up or top-down, whose pixels are never black, so a pixel left alone
// (black) can not pass for a copied one.
struct RandomDib {
    BITMAPINFO info{};
    std::vector<uint8_t> bits;
    RandomDib(std::mt19937& rng, int w, int h, bool topDown) {
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, topDown ? -h : h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
        bits.resize(stride * size_t(h));
        for (uint8_t& b : bits)
            b = uint8_t(rng() | 1);
    }
};

int Between(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// A clip of one to three random rectangles, or none.
void RandomClip(std::mt19937& rng, HDC dc) {
    int pieces = Between(rng, 0, 3);
    if (pieces == 0)
        return;
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < pieces; ++i) {
        int l = Between(rng, 0, kSize - 1), t = Between(rng, 0, kSize - 1);
        HRGN piece = CreateRectRgn(l, t, Between(rng, l, kSize), Between(rng, t, kSize));
        CombineRgn(clip, clip, piece, RGN_OR);
        DeleteObject(piece);
    }
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
}

struct BlitCase {
    int x, y, w, h, sx, sy, sw, sh, mode;
    std::string Describe() const {
        std::ostringstream s;
        s << "dest (" << x << "," << y << " " << w << "x" << h << ") source (" << sx << "," << sy << " " << sw
          << "x" << sh << ") mode " << mode;
        return s.str();
    }
};

// Sizes of either sign (a negative one mirrors), sources reaching past the image, both modes.
BlitCase RandomBlit(std::mt19937& rng, int imageW, int imageH) {
    auto extent = [&](int limit) {
        int v = Between(rng, 1, limit);
        return Between(rng, 0, 4) == 0 ? -v : v;
    };
    return BlitCase{
        Between(rng, -8, kSize), Between(rng, -8, kSize),  extent(kSize),
        extent(kSize),           Between(rng, -3, imageW), Between(rng, -3, imageH),
        extent(imageW + 3),      extent(imageH + 3),       Between(rng, 0, 1) ? HALFTONE : COLORONCOLOR};
}

TEST(QuickPaths, StretchDIBitsCopyEqualsTheGeneralPath) {
    std::mt19937 rng(20261222);
    for (int run = 0; run < 300; ++run) {
        RandomDib dib(rng, Between(rng, 1, 24), Between(rng, 1, 24), Between(rng, 0, 1) == 1);
        int imageH = std::abs(int(dib.info.bmiHeader.biHeight));
        BlitCase c = RandomBlit(rng, int(dib.info.bmiHeader.biWidth), imageH);
        unsigned clipSeed = unsigned(rng());
        Canvas copied(kSize, kSize, RGB(0, 0, 0)), combined(kSize, kSize, RGB(0, 0, 0));
        for (Canvas* canvas : {&copied, &combined}) {
            std::mt19937 clipRng(clipSeed);
            RandomClip(clipRng, canvas->dc);
            SetStretchBltMode(canvas->dc, c.mode);
            // Onto black, SRCPAINT (source OR destination) leaves exactly the source pixel.
            StretchDIBits(canvas->dc, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, dib.bits.data(), &dib.info,
                          DIB_RGB_COLORS, canvas == &copied ? SRCCOPY : SRCPAINT);
        }
        ASSERT_EQ(copied.Pixels(), combined.Pixels()) << "run " << run << ": " << c.Describe();
    }
}

TEST(QuickPaths, StretchBltCopyEqualsTheGeneralPath) {
    std::mt19937 rng(7);
    for (int run = 0; run < 200; ++run) {
        int w = Between(rng, 1, 24), h = Between(rng, 1, 24);
        RandomDib dib(rng, w, h, false);
        Canvas source(w, h);
        StretchDIBits(source.dc, 0, 0, w, h, 0, 0, w, h, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY);
        BlitCase c = RandomBlit(rng, w, h);
        Canvas copied(kSize, kSize, RGB(0, 0, 0)), combined(kSize, kSize, RGB(0, 0, 0));
        for (Canvas* canvas : {&copied, &combined}) {
            SetStretchBltMode(canvas->dc, c.mode);
            StretchBlt(canvas->dc, c.x, c.y, c.w, c.h, source.dc, c.sx, c.sy, c.sw, c.sh,
                       canvas == &copied ? SRCCOPY : SRCINVERT);
        }
        ASSERT_EQ(copied.Pixels(), combined.Pixels()) << "run " << run << ": " << c.Describe();
    }
}

// The pixels of a thin line found by search: at each step along the major axis, the minor
// coordinate nearest the ideal line, a tie going to the smaller one; the end point is left out.
std::set<std::pair<int, int>> ReferenceLine(POINT a, POINT b) {
    long long dx = b.x - a.x, dy = b.y - a.y;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx, steps = std::llabs(major);
    long long start = xMajor ? a.y : a.x, lo = std::min(start, start + minor) - 1,
              hi = std::max(start, start + minor) + 1;
    std::set<std::pair<int, int>> pixels;
    for (long long k = 0; k < steps; ++k) {
        long long ideal = start * steps + minor * k; // the ideal minor coordinate, times steps
        long long best = lo;
        for (long long m = lo; m <= hi; ++m)
            if (std::llabs(m * steps - ideal) < std::llabs(best * steps - ideal))
                best = m;
        long long along = (xMajor ? a.x : a.y) + (major < 0 ? -k : k);
        pixels.insert(xMajor ? std::pair<int, int>(int(along), int(best))
                             : std::pair<int, int>(int(best), int(along)));
    }
    return pixels;
}

TEST(QuickPaths, ThinLinesMatchTheNearestPixelsOfTheIdealLine) {
    std::mt19937 rng(1999);
    for (int run = 0; run < 400; ++run) {
        POINT a{Between(rng, -10, kSize + 10), Between(rng, -10, kSize + 10)};
        POINT b{Between(rng, -10, kSize + 10), Between(rng, -10, kSize + 10)};
        if (run % 4 == 0) // horizontal lines take a path of their own
            b.y = a.y;
        Canvas canvas(kSize, kSize);
        MoveToEx(canvas.dc, a.x, a.y, nullptr);
        LineTo(canvas.dc, b.x, b.y);
        std::set<std::pair<int, int>> expected = ReferenceLine(a, b);
        std::vector<std::string> want(kSize, std::string(kSize, '.'));
        for (auto [x, y] : expected)
            if (x >= 0 && y >= 0 && x < kSize && y < kSize)
                want[size_t(y)][size_t(x)] = '#';
        ASSERT_TRUE(MasksEqual(want, canvas.Mask()))
            << "run " << run << ": (" << a.x << "," << a.y << ") to (" << b.x << "," << b.y << ")";
    }
}

} // namespace
