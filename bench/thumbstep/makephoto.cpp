// Writes a photo-like picture as a binary PPM (8 or 16 bits per sample) for the benchmarks: smooth
// gradients, seeded noise and a few sharp shapes, so neither the codecs nor the reductions meet a
// flat image they could shortcut.
//
//   thumbstep_photo OUT.ppm WIDTH HEIGHT [8|16]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Shapes {
    long cx, cy, radius;    // a disc
    long barLeft, barRight; // a vertical bar
    long boxTop, boxBottom; // a horizontal band
};

// One pixel as 16-bit R, G, B.
void Pixel(long x, long y, long width, long height, const Shapes& s, uint32_t* noise, uint16_t* rgb) {
    *noise = *noise * 1664525u + 1013904223u;
    long n = long(*noise >> 21) - 1024; // about +-1.5 % of full scale
    long r = 8000 + x * 40000 / width + y * 10000 / height;
    long g = 12000 + y * 42000 / height;
    long b = 50000 - (x + y) * 30000 / (width + height);
    long dx = x - s.cx, dy = y - s.cy;
    if (dx * dx + dy * dy < s.radius * s.radius)
        r = 58000 - r / 3, b = 9000;
    if (x >= s.barLeft && x < s.barRight)
        g = 4000 + (y % 64) * 300;
    if (y >= s.boxTop && y < s.boxBottom && x < width / 2)
        r = (r + 60000) / 2, g = (g + 60000) / 2, b = (b + 60000) / 2;
    long v[3] = {r + n, g + 2 * n, b + 3 * n};
    for (int c = 0; c < 3; ++c)
        rgb[c] = uint16_t(std::clamp(v[c], 0L, 65535L));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: thumbstep_photo OUT.ppm WIDTH HEIGHT [8|16]\n");
        return 2;
    }
    long width = std::atol(argv[2]), height = std::atol(argv[3]);
    bool deep = argc > 4 && std::atoi(argv[4]) == 16;
    FILE* out = std::fopen(argv[1], "wb");
    if (!out || width <= 0 || height <= 0)
        return 1;
    std::fprintf(out, "P6\n%ld %ld\n%d\n", width, height, deep ? 65535 : 255);
    Shapes s{width / 3,
             height / 2,
             std::min(width, height) / 4,
             width * 2 / 3,
             width * 2 / 3 + width / 20,
             height / 8,
             height / 8 + height / 10};
    uint32_t noise = 12345;
    std::vector<unsigned char> row(size_t(width) * 3 * (deep ? 2 : 1));
    for (long y = 0; y < height; ++y) {
        unsigned char* p = row.data();
        for (long x = 0; x < width; ++x) {
            uint16_t rgb[3];
            Pixel(x, y, width, height, s, &noise, rgb);
            for (uint16_t v : rgb) {
                if (deep)
                    *p++ = (unsigned char)(v >> 8);
                *p++ = (unsigned char)(deep ? v : v >> 8);
            }
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
