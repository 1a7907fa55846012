// The adjustment dialogs' hot paths on a 24-megapixel photo, each beside its yardstick measured in
// the same run, with the ratio as a counter:
//   EnhanceOpen     the thumbnail and the eight variants of opening auto enhance, over one thumbnail
//                   step of the same image (target: ratio at most 1.5); Variants times the eight
//                   alone, serial and parallel;
//   PreviewUpdate   a new sample after a scroll-bar change for a 400 x 300 window at each zoom: the
//                   block computed, kept by the sample button as its exact copy, and drawn (target:
//                   at most 16 ms, whatever the zoom); read_ms is one pass adding the 64-bit words of the
//                   rows the block covers, measured in the same run: the floor of a reduced drawing
//                   that averages every pixel, whatever is done to the block;
//   ApplyBC         brightness and contrast applied to the whole photo into a new image, over a
//                   one-core 256-entry table pass from the photo into a new buffer (target: ratio at
//                   most 1, that is at least the table's rate).
#include "adjust/aedlg.h"
#include "adjust/bcdlg.h"
#include "adjust/samples.h"
#include "app/samples/thumb_photo.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
// The variant frames' inner size in the dialog at 96 dpi.
constexpr int kThumbWidth = 81, kThumbHeight = 87;
constexpr int kWindowWidth = 400, kWindowHeight = 300;

using Clock = std::chrono::steady_clock;

const PViz& Photo() {
    static std::unique_ptr<PViz> photo = host::GeneratePhoto(kWidth, kHeight);
    return *photo;
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::unique_ptr<PViz> Thumbnail(const PViz& image) {
    auto thumb = std::make_unique<PViz>();
    int cx = kThumbWidth, cy = kThumbHeight;
    thumb->CreateImage(image.GetBI(), cx, cy, image.GetImageType(), 15, 0, 0);
    HGLOBAL block = thumb->Detach();
    VIZ_CreateThumbnailFromVIZ(&image, &block, &cx, &cy);
    thumb->Attach(block);
    return thumb;
}

void EnhanceOpen(benchmark::State& state) {
    const PViz& photo = Photo();
    VariantRun run = state.range(0) ? VariantRun::Parallel : VariantRun::Serial;
    double step = 0, open = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(Thumbnail(photo));
        step += Seconds(t0);
        Clock::time_point t1 = Clock::now();
        std::unique_ptr<PViz> thumb = Thumbnail(photo);
        VariantImages variants = ComputeVariants(thumb.get(), run);
        benchmark::DoNotOptimize(variants);
        open += Seconds(t1);
    }
    state.counters["thumb_ms"] = step * 1e3 / double(state.iterations());
    state.counters["open_ms"] = open * 1e3 / double(state.iterations());
    state.counters["ratio"] = open / step;
}

// The eight variants alone, on one core (0) and on many (1): the dialog runs them in parallel.
void Variants(benchmark::State& state) {
    std::unique_ptr<PViz> thumb = Thumbnail(Photo());
    VariantRun run = state.range(0) ? VariantRun::Parallel : VariantRun::Serial;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeVariants(thumb.get(), run));
}

// A paint surface for the sample's drawing.
struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(kWindowWidth, kWindowHeight, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void PreviewUpdate(benchmark::State& state) {
    int zoom = int(state.range(0));
    CBCDlg dlg(const_cast<PViz*>(&Photo()), nullptr);
    dlg.m_anBright[3] = 15;
    dlg.m_anContrast[3] = 20;
    // The image rectangle a 400 x 300 window shows at this zoom, centred on the photo.
    int w = zoom >= 1 ? kWindowWidth / zoom : kWindowWidth * -zoom;
    int h = zoom >= 1 ? kWindowHeight / zoom : kWindowHeight * -zoom;
    w = std::min(w, kWidth), h = std::min(h, kHeight);
    RECT block{(kWidth - w) / 2, (kHeight - h) / 2, (kWidth + w) / 2, (kHeight + h) / 2};
    Canvas canvas;
    RECT window{0, 0, kWindowWidth, kWindowHeight};
    HGLOBAL photo = Photo().ReadHandle();
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(photo));
    size_t rowWords = size_t(w) * 3 / 8, stride = (size_t(kWidth) * 3 + 3) & ~size_t(3);
    double read = 0, update = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        std::unique_ptr<PViz> sample = dlg.MakeSample(&block);
        PViz shown;
        shown.GenerateImageW(sample.get(), 15, 0, 0);
        VIZ_DrawImage(canvas.dc, &shown, POINT{0, 0}, nullptr, &window, zoom);
        update += Seconds(t0);
        Clock::time_point t1 = Clock::now();
        uint64_t sum = 0;
        for (int y = 0; y < h; ++y) {
            const uint8_t* row =
                bytes + size_t(kHeight - 1 - (block.top + y)) * stride + size_t(block.left) * 3;
            for (size_t i = 0; i < rowWords; ++i) {
                uint64_t word;
                std::memcpy(&word, row + 8 * i, 8);
                sum += word;
            }
        }
        benchmark::DoNotOptimize(sum);
        read += Seconds(t1);
    }
    GlobalUnlock(photo);
    state.counters["block_mpix"] = double(w) * h / 1e6;
    state.counters["update_ms"] = update * 1e3 / double(state.iterations());
    state.counters["read_ms"] = read * 1e3 / double(state.iterations());
}

// Auto enhance's sample for a 400 x 300 window at 1:1: its cost is the reference statistics of the
// whole photo, measured again for every block.
void EnhanceSample(benchmark::State& state) {
    CAEDlg dlg(const_cast<PViz*>(&Photo()), nullptr);
    RECT block{2800, 1850, 2800 + kWindowWidth, 1850 + kWindowHeight};
    for (auto _ : state)
        benchmark::DoNotOptimize(dlg.MakeSample(&block));
}

void ApplyBC(benchmark::State& state) {
    const PViz& photo = Photo();
    CBCDlg dlg(const_cast<PViz*>(&photo), nullptr);
    dlg.m_anBright[3] = 15;
    dlg.m_anContrast[3] = 20;
    size_t bytes = GlobalSize(photo.GetHandle());
    const auto* from = static_cast<const uint8_t*>(GlobalLock(photo.GetHandle()));
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = uint8_t(255 - v);
    double lut = 0, apply = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        std::vector<uint8_t> to(bytes);
        for (size_t i = 0; i < bytes; ++i)
            to[i] = table[from[i]];
        benchmark::DoNotOptimize(to.data());
        lut += Seconds(t0);
        Clock::time_point t1 = Clock::now();
        PViz result;
        dlg.xDoEffectInto(&photo, &result);
        apply += Seconds(t1);
    }
    GlobalUnlock(photo.GetHandle());
    state.counters["table_ms"] = lut * 1e3 / double(state.iterations());
    state.counters["apply_ms"] = apply * 1e3 / double(state.iterations());
    state.counters["ratio"] = apply / lut;
}

} // namespace

BENCHMARK(EnhanceOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Variants)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewUpdate)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(-2)
    ->Arg(-4)
    ->Arg(-8)
    ->Arg(-16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EnhanceSample)->Unit(benchmark::kMillisecond);
BENCHMARK(ApplyBC)->Unit(benchmark::kMillisecond);
