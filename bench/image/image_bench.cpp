// Per-pixel operations on a 24-megapixel 24-bit image, in bytes per second of image, beside three
// baselines over the same bytes: memcpy, a plain 256-entry table pass, and a plain histogram pass.
// Targets, each against a baseline of the same run: brightness and contrast in place at least half
// of memcpy, and into a new image at least the table pass; automatic enhancement at most
// 1.2 x (histogram pass + table pass); combining through a mask at least 1 GB/s; halving at least
// 2 GB/s.
#include "hostlib/image/vizfuncs.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

// A photo-like image: smooth gradients with a little deterministic noise, built once.
const PViz& Photo() {
    static std::unique_ptr<PViz> photo = [] {
        auto image = std::make_unique<PViz>();
        image->CreateImage(viz::kImageTrueColor, kWidth, kHeight, 0, nullptr, 0, 0, 15, 0, 0);
        BITMAPINFOHEADER* h = image->GetBIH();
        auto* bits = reinterpret_cast<BYTE*>(h + 1);
        size_t stride = (size_t(kWidth) * 3 + 3) & ~size_t(3);
        uint32_t noise = 12345;
        for (int y = 0; y < kHeight; ++y) {
            BYTE* p = bits + stride * size_t(y);
            for (int x = 0; x < kWidth; ++x, p += 3) {
                noise = noise * 1664525u + 1013904223u;
                p[0] = BYTE(x * 200 / kWidth + (noise >> 28));
                p[1] = BYTE(y * 180 / kHeight + 30 + (noise >> 29));
                p[2] = BYTE((x + y) * 150 / (kWidth + kHeight) + 60);
            }
        }
        return image;
    }();
    return *photo;
}

size_t ImageBytes() {
    return GlobalSize(Photo().GetHandle());
}

void Memcpy(benchmark::State& state) {
    std::vector<char> from(ImageBytes(), 1), to(ImageBytes());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size()));
}

BYTE* PixelsOf(const PViz& image) {
    return reinterpret_cast<BYTE*>(image.GetBIH() + 1);
}

// Baseline: every byte through one 256-entry table, in place.
void TablePass(benchmark::State& state) {
    PViz image(Photo());
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = uint8_t(255 - v);
    BYTE* p = PixelsOf(image);
    size_t bytes = size_t(kWidth) * 3 * kHeight;
    for (auto _ : state) {
        for (size_t i = 0; i < bytes; ++i)
            p[i] = table[p[i]];
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

// Baseline: one histogram per channel, counted the plain way.
void HistogramPass(benchmark::State& state) {
    const BYTE* p = PixelsOf(Photo());
    size_t bytes = size_t(kWidth) * 3 * kHeight;
    for (auto _ : state) {
        std::vector<uint64_t> bins(3 * 256, 0);
        for (size_t i = 0; i < bytes; i += 3)
            ++bins[p[i]], ++bins[256 + p[i + 1]], ++bins[512 + p[i + 2]];
        benchmark::DoNotOptimize(bins.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

// In place, as the dialog adjusts its own copy; arg 0: contrast 20 brightness 10, 1: brightness 10
// alone (exact halves), 2: contrast 100 (a threshold, which takes one table for every channel),
// 3: uneven channels whose lines no vector kernel places (a table a channel).
void BrightnessContrast(benchmark::State& state) {
    PViz result(Photo());
    const int settings[4][2][4] = {{{20, 20, 20, 20}, {10, 10, 10, 10}},
                                   {{0, 0, 0, 0}, {10, 10, 10, 10}},
                                   {{100, 100, 100, 100}, {0, 0, 0, 0}},
                                   {{33, -33, 66, 12}, {-7, 13, 0, -41}}};
    int contrast[4], bright[4];
    std::memcpy(contrast, settings[state.range(0)][0], sizeof contrast);
    std::memcpy(bright, settings[state.range(0)][1], sizeof bright);
    for (auto _ : state)
        VIZ_CBEnhancement(&result, &result, contrast, bright, 0, 0, 0);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

// Into another image, in one pass that reads the source and writes the new block.
void BrightnessContrastCopy(benchmark::State& state) {
    int contrast[4] = {20, 20, 20, 20}, bright[4] = {10, 10, 10, 10};
    for (auto _ : state) {
        PViz result;
        VIZ_CBEnhancement(&Photo(), &result, contrast, bright, 0, 0, 0);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void AutoEnhancement(benchmark::State& state) {
    PViz image(Photo());
    for (auto _ : state)
        VIZ_AutoEnhancement(&Photo(), &image, 1.0f, 0, 0, 0, 0);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void Tint(benchmark::State& state) {
    HGLOBAL in = Photo().GetHandle();
    for (auto _ : state) {
        HGLOBAL out = nullptr;
        VIZ_ColorTintAddByRGB(&in, &out, 30, -20, 10, 0, 0, 100);
        GlobalFree(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void ConvertToGrey(benchmark::State& state) {
    for (auto _ : state) {
        PViz grey;
        grey.CreateImage(viz::kImage256Greys, 1, 1, 0, nullptr, 0, 0, 15, 0, 0);
        grey.ConvertImage(&Photo(), 0, 0, 0, nullptr, 0, 100);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void ColourMask(benchmark::State& state) {
    PViz image(Photo()), mask;
    for (auto _ : state)
        image.GenerateImageMask(&mask, 8, 0x808080);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void CombineThroughMask(benchmark::State& state) {
    PViz image(Photo()), source(Photo()), mask;
    image.GenerateImageMask(&mask, 40, 0x808080);
    for (auto _ : state)
        image.CombineImage(&source, &mask, nullptr, nullptr, nullptr, 0, 100);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void CopyWholeRect(benchmark::State& state) {
    PViz image(Photo());
    for (auto _ : state)
        image.CopyRect(&Photo(), nullptr, nullptr, 0);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void ResampleToHalf(benchmark::State& state) {
    for (auto _ : state) {
        PViz half;
        half.GenerateImageW(&Photo(), 7, kWidth / 2, kHeight / 2);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void ConvertTo256ColoursDiffused(benchmark::State& state) {
    for (auto _ : state) {
        PViz reduced;
        reduced.CreateImage(viz::kImage256Colors, 1, 1, 0, nullptr, 0, 0, 15, 0, 0);
        reduced.ConvertImage(&Photo(), 1, 0, 0, nullptr, 0, 100);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

void Thumbnail(benchmark::State& state) {
    for (auto _ : state) {
        HGLOBAL thumb = nullptr;
        int w = 160, h = 120;
        VIZ_CreateThumbnailFromVIZ(&Photo(), &thumb, &w, &h);
        GlobalFree(thumb);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ImageBytes()));
}

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(TablePass)->Unit(benchmark::kMillisecond);
BENCHMARK(HistogramPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BrightnessContrast)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BrightnessContrastCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(AutoEnhancement)->Unit(benchmark::kMillisecond);
BENCHMARK(Tint)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertToGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(ColourMask)->Unit(benchmark::kMillisecond);
BENCHMARK(CombineThroughMask)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyWholeRect)->Unit(benchmark::kMillisecond);
BENCHMARK(ResampleToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertTo256ColoursDiffused)->Unit(benchmark::kMillisecond);
BENCHMARK(Thumbnail)->Unit(benchmark::kMillisecond);

} // namespace
