// The host's page view, headless, at the window's first size, with each figure beside its yardstick
// measured in the same run:
//   SmallRepaint   a 48 x 24 repaint (a stamp's corner, a tracker handle) over a 24-megapixel photo
//                  on the page, against the same repaint over a 640 x 480 image (target: ratio at most
//                  2 for every kind of image the decoders give: 24-bit for JPEG, TIFF, BMP and PNG,
//                  8-bit with a palette for GIF, 32-bit for PNG with alpha);
//   StampDrag      one mouse move of a stamp dragged over the 24-megapixel photo, with its repaint;
//                  core_percent is what 60 moves a second cost of one core (target: under 10).
// Run it pinned to one core (taskset -c 2 build/default/bin/host_page_bench).
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/page/sheet_units.h"
#include "app/samples/thumb_photo.h"
#include "hostlib/annot/uao_stamps.h"
#include "platform/present/driver.h"
#include "platform/present/headless.h"
#include "platform/windows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClientWidth = 632, kClientHeight = 554;
constexpr int kRepaintWidth = 48, kRepaintHeight = 24;

// The image types the decoders hand the page, by file format.
int TypeFor(int kind) {
    switch (kind) {
    case 1:
        return viz::kImage256Colors; // GIF
    case 2:
        return viz::kImage32Bit; // PNG with alpha
    default:
        return viz::kImageTrueColor; // JPEG, TIFF, BMP, PNG
    }
}

const char* NameOf(int kind) {
    switch (kind) {
    case 1:
        return "8-bit palette (GIF)";
    case 2:
        return "32-bit (PNG with alpha)";
    default:
        return "24-bit (JPEG, TIFF, BMP, PNG)";
    }
}

std::unique_ptr<PViz> Picture(int width, int height, int kind) {
    std::unique_ptr<PViz> photo = host::GeneratePhoto(width, height);
    if (TypeFor(kind) == viz::kImageTrueColor)
        return photo;
    auto converted = std::make_unique<PViz>();
    converted->CreateImage(TypeFor(kind), 1, 1, 0, nullptr, 0, 0, 0xF, 0, 0);
    converted->ConvertImage(photo.get(), 0, 0, 0, nullptr, 0, 100);
    return converted;
}

// Made once and kept to the end: never destroyed, since the global memory their pixels live in may be
// gone first at exit.
const PViz& Kept(int width, int height, int kind) {
    static auto* kept = new std::map<std::pair<int, int>, std::unique_ptr<PViz>>;
    std::unique_ptr<PViz>& picture = (*kept)[{width, kind}];
    if (!picture)
        picture = Picture(width, height, kind);
    return *picture;
}

const PViz& Photo(int kind) {
    return Kept(6000, 4000, kind);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A frame holding one page view with a copy of the image on its page.
class Page {
public:
    explicit Page(const PViz& image) {
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = FrameProc;
            wc.lpszClassName = L"BenchFrame";
            RegisterClassW(&wc);
            return host::RegisterPageView(nullptr);
        }();
        (void)registered;
        m_frame = CreateWindowExW(0, L"BenchFrame", L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, kClientWidth,
                                  kClientHeight, nullptr, nullptr, nullptr, nullptr);
        m_view = host::CreatePageView(m_frame, host::kPageViewId);
        Document()->SetImage(std::make_unique<PViz>(image));
        present::RunUntilIdle();
    }
    ~Page() {
        DestroyWindow(m_frame);
        present::RunUntilIdle();
    }
    host::CPageDocument* Document() const { return host::PageDocumentOf(m_view); }
    HWND View() const { return m_view; }
    // Repaints a small rectangle in the middle of the sheet at once.
    void RepaintSmall() const {
        const RECT sheet = host::PageSheetRect(m_view);
        const int x = (sheet.left + sheet.right) / 2, y = (sheet.top + sheet.bottom) / 2;
        const RECT area{x, y, x + kRepaintWidth, y + kRepaintHeight};
        InvalidateRect(m_view, &area, FALSE);
        UpdateWindow(m_view);
    }

private:
    HWND m_frame = nullptr;
    HWND m_view = nullptr;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void SmallRepaint(benchmark::State& state) {
    present::ScopedHeadless headless;
    const int kind = int(state.range(0));
    Page large(Photo(kind)), reference(Kept(640, 480, kind));
    double onLarge = 0, onSmall = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        large.RepaintSmall();
        onLarge += Seconds(t0);
        Clock::time_point t1 = Clock::now();
        reference.RepaintSmall();
        onSmall += Seconds(t1);
    }
    state.SetLabel(NameOf(kind));
    state.counters["photo_ms"] = onLarge * 1e3 / double(state.iterations());
    state.counters["small_ms"] = onSmall * 1e3 / double(state.iterations());
    state.counters["ratio"] = onLarge / onSmall;
}
BENCHMARK(SmallRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A stamp of the installed set's size, dragged to and fro across the photo by the mouse.
void StampDrag(benchmark::State& state) {
    present::ScopedHeadless headless;
    Page page(Photo(0));
    auto stamp = std::make_unique<CUAOBmpStamp>();
    PViz face;
    face.CreateImage(viz::kImageTrueColor, 334, 96, 0, nullptr, 0, 0, 0xF, 0, 0);
    face.FillRect(nullptr, 0x2040C0);
    stamp->m_hDib = face.Detach();
    page.Document()->Place(std::move(stamp), RECT{200, 300, 534, 396});
    present::RunUntilIdle();
    const RECT shown = host::SheetMapping(host::PageSheetRect(page.View())).ToShown(RECT{200, 300, 534, 396});
    const POINT from{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    SendMessageW(page.View(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    int step = 0;
    double moving = 0;
    for (auto _ : state) {
        const int dx = (step++ % 40) - 20;
        Clock::time_point t0 = Clock::now();
        SendMessageW(page.View(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx, from.y + dx / 2));
        UpdateWindow(page.View());
        moving += Seconds(t0);
    }
    SendMessageW(page.View(), WM_LBUTTONUP, 0, MAKELPARAM(from.x, from.y));
    const double perMove = moving / double(state.iterations());
    state.counters["move_ms"] = perMove * 1e3;
    state.counters["core_percent"] = perMove * 60 * 100;
}
BENCHMARK(StampDrag)->Unit(benchmark::kMillisecond);

} // namespace
