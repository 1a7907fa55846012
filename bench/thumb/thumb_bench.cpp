// Repainting a thumbnail button's sample in block-image mode, through the button's own paint, with
// each block request answered from the full image: the cost follows the window, not the image.
//
//   BM_RepaintSample/<zoom>/<megapixels>   one repaint after the visible block moved
//   BM_RepaintRatio/<zoom>                 both sizes in one run; counter ratio = 100 MP over 1 MP
//   BM_DragScrollStep/<zoom>               one drag-scroll step; counters: pixels painted per step
//                                          against the image area's pixels
#include "platform/present/driver.h"
#include "thumb/thumbbutton.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr int kSampleId = 100;
// Small enough that the 1 MP image fills the image area at 1:4 too, so both sizes paint the same.
constexpr int kClientW = 260, kClientH = 230;

// A 24-bit image with a cheap pattern, so that making 100 MP takes no longer than it must.
std::unique_ptr<PViz> MakeImage(int width, int height) {
    auto image = std::make_unique<PViz>();
    if (!image->CreateImage(1, width, height, 0, nullptr, 0, 0, 15, 0, 0))
        return nullptr;
    BITMAPINFOHEADER* h = image->GetBIH();
    auto* bits = reinterpret_cast<uint8_t*>(h) + h->biSize;
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> row(stride);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = uint8_t(i * 7);
    for (int y = 0; y < height; ++y) {
        std::memcpy(bits + size_t(y) * stride, row.data(), stride);
        row[size_t(y) % stride] ^= 0x55;
    }
    return image;
}

// Counts the pixels each paint of the button is allowed to touch.
class CMeasuredButton : public CThumbButton {
public:
    long long paintedPixels = 0;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        RECT clip;
        if (::GetClipBox(lpDIS->hDC, &clip) != NULLREGION)
            paintedPixels += (long long)(clip.right - clip.left) * (clip.bottom - clip.top);
        CThumbButton::DrawItem(lpDIS);
    }
};

// The parent answers each block request with the pixels cut from the full image.
class CBlockParent : public CWnd {
public:
    PViz* image = nullptr;
    CThumbButton* sample = nullptr;
    std::unique_ptr<PViz> block;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
        const auto* nm = reinterpret_cast<const NMTHUMBBUTTON*>(lParam);
        *pResult = 0;
        if (nm->code != TMBN_NEEDIMAGE || !nm->lParam)
            return TRUE;
        const RECT& want = *reinterpret_cast<const RECT*>(nm->lParam);
        auto next = std::make_unique<PViz>();
        next->CreateImage(image->GetBI(), want.right - want.left, want.bottom - want.top, 11, 15, 0, 0);
        next->CopyRect(image, nullptr, &want, 0);
        sample->SetImage(next.get(), FALSE, FALSE);
        block = std::move(next);
        return TRUE;
    }
};

// One window with a sample button on an image of the given size, at a zoom.
struct Scene {
    std::unique_ptr<PViz> image;
    CBlockParent parent;
    CMeasuredButton button;

    Scene(int megapixels, int zoom) {
        const int side = megapixels == 100 ? 10000 : 1000;
        image = MakeImage(side, side);
        parent.image = image.get();
        parent.sample = &button;
        parent.CreateEx(0, nullptr, L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, kClientW + 20, kClientH + 20,
                        nullptr, nullptr);
        HWND hwnd = ::CreateWindowExW(0, L"Button", L"Sample", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10,
                                      kClientW, kClientH, parent.m_hWnd,
                                      reinterpret_cast<HMENU>(INT_PTR(kSampleId)), nullptr, nullptr);
        button.EnableBlockImage(TRUE);
        button.SubclassWindow(hwnd);
        button.SetClientSize(kClientW, kClientH, TRUE);
        button.SetImageSize(side, side);
        button.SetZoom(zoom, 0, 0);
        button.ScrollTo(side / 3, side / 3, FALSE);
        present::RunUntilIdle();
    }
    ~Scene() {
        parent.DestroyWindow();
        present::RunUntilIdle();
    }
    // Moves the visible block by a step and repaints the image area, as after a scroll.
    void Repaint(int step) {
        CPoint p;
        button.GetScrollOrigin(&p);
        button.ScrollTo(p.x + step, p.y, FALSE);
        CRect area;
        button.GetPartRect(THUMB_PART_IMAGE, &area);
        button.InvalidateRect(&area, FALSE);
        button.UpdateWindow();
    }
};

void BM_RepaintSample(benchmark::State& state) {
    Scene scene(int(state.range(1)), int(state.range(0)));
    int step = 8;
    for (auto _ : state) {
        scene.Repaint(step);
        step = -step;
    }
}
BENCHMARK(BM_RepaintSample)
    ->Args({4, 1})
    ->Args({4, 100})
    ->Args({-4, 1})
    ->Args({-4, 100})
    ->Unit(benchmark::kMillisecond);

double TimeRepaints(Scene& scene, int count) {
    int step = 8;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i, step = -step)
        scene.Repaint(step);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           count;
}

void BM_RepaintRatio(benchmark::State& state) {
    const int zoom = int(state.range(0));
    Scene small(1, zoom), large(100, zoom);
    double msSmall = 0, msLarge = 0;
    for (auto _ : state) {
        msSmall = TimeRepaints(small, 20);
        msLarge = TimeRepaints(large, 20);
    }
    state.counters["ms_1MP"] = msSmall;
    state.counters["ms_100MP"] = msLarge;
    state.counters["ratio"] = msLarge / msSmall;
}
BENCHMARK(BM_RepaintRatio)->Arg(4)->Arg(-4)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_DragScrollStep(benchmark::State& state) {
    Scene scene(100, int(state.range(0)));
    CRect area;
    scene.button.GetPartRect(THUMB_PART_IMAGE, &area);
    int step = 2;
    long long steps = 0;
    scene.button.paintedPixels = 0;
    for (auto _ : state) {
        scene.button.ScrollBy(step, 0, TRUE); // as one drag-scroll step moves it
        step = -step;
        ++steps;
    }
    state.counters["pixels_per_step"] = double(scene.button.paintedPixels) / double(steps);
    state.counters["area_pixels"] = double(area.Width()) * area.Height();
}
BENCHMARK(BM_DragScrollStep)->Arg(4)->Arg(-4)->Unit(benchmark::kMillisecond);

} // namespace
