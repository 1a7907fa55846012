// Throughput of the hot painting paths, in megapixels per second.
#include "platform/gdi/gdi.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Target {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    explicit Target(int size)
        : bitmap(CreateBitmap(size, size, 1, 32, nullptr)), old(SelectObject(dc, bitmap)) {}
    ~Target() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void SetRate(benchmark::State& state, double pixelsPerIteration) {
    state.counters["Mpixels/s"] = benchmark::Counter(pixelsPerIteration * double(state.iterations()) / 1e6,
                                                     benchmark::Counter::kIsRate);
}

void BM_FillRect(benchmark::State& state) {
    Target t(1000);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    RECT r{0, 0, 1000, 1000};
    for (auto _ : state)
        FillRect(t.dc, &r, brush);
    SetRate(state, 1e6);
    DeleteObject(brush);
}
BENCHMARK(BM_FillRect);

// A 999-pixel line from the corner to (999, state.range(0)): a slanted one and a horizontal one.
void BM_LineTo(benchmark::State& state) {
    Target t(1000);
    int endY = int(state.range(0));
    for (auto _ : state) {
        MoveToEx(t.dc, 0, 0, nullptr);
        LineTo(t.dc, 999, endY);
    }
    SetRate(state, 999);
}
BENCHMARK(BM_LineTo)->Arg(613)->Arg(0);

// A 1000 x 1000 24-bit DIB drawn at its own size (state.range(0) == 1) or at a quarter (4).
void BM_StretchDIBits24(benchmark::State& state) {
    int ratio = int(state.range(0)), size = 1000, out = size / ratio;
    Target t(size);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size, size, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint8_t> bits(size_t(size) * 3000);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = uint8_t(i * 7);
    SetStretchBltMode(t.dc, state.range(1) ? HALFTONE : COLORONCOLOR);
    for (auto _ : state)
        StretchDIBits(t.dc, 0, 0, out, out, 0, 0, size, size, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    SetRate(state, double(size) * size);
}
BENCHMARK(BM_StretchDIBits24)->Args({1, 0})->Args({4, 0})->Args({4, 1});

} // namespace
