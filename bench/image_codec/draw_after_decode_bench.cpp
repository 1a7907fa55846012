// Drawing a 6000 x 4000 photo fitted into a 560 x 400 page (VIZ_DrawImage at zoom 0, the page view's
// call), right after opening it from a PNG and right after opening the same pixels from a BMP. The
// PNG's inflate library leaves the vector registers' upper halves in use; unless that state is
// cleared the resampler's float loops pay for it, and the PNG row is the slower one. Target: the two
// rows equal within noise. The rows alternate, so a drift of the machine shows in both.
#include "hostlib/image/codec/vector_state.h"
#include "hostlib/image/pviz.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"
#include "tests/image_codec/encoders.h"
#include "tests/image_codec/testutil.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

struct Files {
    std::string png, bmp;
    ~Files() {
        std::remove(png.c_str());
        std::remove(bmp.c_str());
    }
};

// The same photo-like pixels as a PNG and as a BMP, written once.
const Files& PhotoFiles() {
    static const Files files = [] {
        codectest::Bytes rgb(size_t(kWidth) * kHeight * 3);
        size_t i = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    rgb[i++] = BYTE((x / (c + 24) + y / 20 + ((x * 7 + y * 13 + c) % 5)) & 255);
        codectest::PngEncoding png;
        png.width = kWidth, png.height = kHeight, png.rows = rgb;
        Files f{codectest::TempPath(".png"), codectest::TempPath(".bmp")};
        codectest::Bytes bytes = codectest::EncodePng(png);
        if (FILE* out = std::fopen(f.png.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        HGLOBAL dib = viz::DecodeMemory(bytes.data(), bytes.size(), nullptr);
        viz::WriteBmp(codectest::Wide(f.bmp), dib);
        GlobalFree(dib);
        return f;
    }();
    return files;
}

// `clean`: the state is cleared before each draw, as in a process that never opened a PNG (writing
// the PNG at start-up went through the inflate library too).
void DrawAfterOpening(benchmark::State& state, const std::string& path, bool clean) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP page = CreateBitmap(560, 400, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, page);
    const RECT dest{0, 0, 560, 400};
    for (auto _ : state) {
        state.PauseTiming();
        PViz image;
        if (!VIZ_OpenImage2VIZ(codectest::Wide(path).c_str(), &image, 15, 0)) {
            state.SkipWithError("the photo does not open");
            break;
        }
        if (clean)
            viz::detail::ClearUpperVectorState();
        state.ResumeTiming();
        VIZ_DrawImage(dc, &image, POINT{0, 0}, nullptr, &dest, 0);
    }
    SelectObject(dc, previous);
    DeleteObject(page);
    DeleteDC(dc);
}

void DrawAfterBmp(benchmark::State& state) {
    DrawAfterOpening(state, PhotoFiles().bmp, true);
}
void DrawAfterPng(benchmark::State& state) {
    DrawAfterOpening(state, PhotoFiles().png, false);
}

} // namespace

BENCHMARK(DrawAfterBmp)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(DrawAfterPng)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(DrawAfterBmp)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(DrawAfterPng)->Unit(benchmark::kMillisecond)->Iterations(9);
