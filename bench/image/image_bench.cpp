// Per-pixel operations on a 24-megapixel 24-bit image, in bytes per second of image, beside a
// memcpy of the same size: the kernels aim to stay within a small factor of memory bandwidth.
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
        image->CreateImage(1, kWidth, kHeight, 0, nullptr, 0, 0, 15, 0, 0);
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

void BrightnessContrast(benchmark::State& state) {
    PViz result(Photo());
    int contrast[4] = {20, 20, 20, 20}, bright[4] = {10, 10, 10, 10};
    for (auto _ : state)
        VIZ_CBEnhancement(&result, &result, contrast, bright, 0, 0, 0); // in place, as the dialog's copy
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

void ConvertTo256ColoursDiffused(benchmark::State& state) {
    for (auto _ : state) {
        PViz reduced;
        reduced.CreateImage(3, 1, 1, 0, nullptr, 0, 0, 15, 0, 0);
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
BENCHMARK(BrightnessContrast)->Unit(benchmark::kMillisecond);
BENCHMARK(AutoEnhancement)->Unit(benchmark::kMillisecond);
BENCHMARK(Tint)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertTo256ColoursDiffused)->Unit(benchmark::kMillisecond);
BENCHMARK(Thumbnail)->Unit(benchmark::kMillisecond);

} // namespace
