// Resident memory of the host's Image menu over a 6000 x 4000 photo on the page (72 MB of pixels),
// in copies of that image beyond what the page held before, for each adjustment dialog:
//   open_copies    while the dialog is open (target: at most 1.1);
//   apply_copies   the peak from OK until the new image is on the page (target: at most 2, the
//                  result and the undo step's);
//   kept_copies    once the dialog has gone: only the undo step's image (about 1).
// Peak resident memory is the kernel's high-water mark, reset before each command.
#include "app/base/large_blocks.h"
#include "app/menus/image_menu.h"
#include "app/page/page_document.h"
#include "app/page/page_view.h"
#include "app/samples/thumb_photo.h"
#include "platform/present/driver.h"
#include "platform/present/headless.h"
#include "platform/windows.h"
#include "resources/resource_ids.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
constexpr double kImageBytes = double(kWidth) * kHeight * 3;

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::string(key).size() + 1) * 1024;
    return 0;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What each dialog is given before OK, so that OK has something to apply.
void ChooseVariant(HWND dialog) {
    present::Click(dialog, present::ControlCenter(dialog, IDC_AE_VARIANT_FIRST + 6));
}

void TypeBrightness(HWND dialog) {
    present::Click(dialog, present::ControlCenter(dialog, IDC_BRIGHTNESS_EDIT));
    SendDlgItemMessageW(dialog, IDC_BRIGHTNESS_EDIT, EM_SETSEL, 0, -1);
    present::Type(L"40");
}

void ClickWheel(HWND dialog) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, IDC_WHEEL_FRAME), &r);
    POINT wheel{r.left, r.top};
    ScreenToClient(dialog, &wheel);
    present::Click(dialog, POINT{wheel.x + 75, wheel.y + 37});
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The process's folders in a scratch place of their own, so the run touches nothing of the user's.
void UseScratchProfile() {
    static std::string root = [] {
        char pattern[] = "/tmp/dod-memory-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    setenv("HOME", root.c_str(), 1);
    for (const char* key : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        setenv(key, (root + "/" + key).c_str(), 1);
}

void Adjustment(benchmark::State& state, UINT command, std::function<void(HWND)> act) {
    UseScratchProfile();
    host::ReturnLargeBlocksWhenFreed(); // as the host does at start
    present::ScopedHeadless headless;
    HMODULE module = LoadLibraryW(L"DODezOzi.dll");
    WNDCLASSW wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = L"BenchFrame";
    RegisterClassW(&wc);
    host::RegisterPageView(nullptr);
    HWND frame = CreateWindowExW(0, L"BenchFrame", L"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 600,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND page = host::CreatePageView(frame, host::kPageViewId);
    host::CPageDocument* document = host::PageDocumentOf(page);
    double open = 0, peak = 0, kept = 0;
    for (auto _ : state) {
        document->Reset(host::PageContent{host::GeneratePhoto(kWidth, kHeight), {}});
        present::RunUntilIdle();
        const double base = StatusBytes("VmRSS");
        ResetPeak();
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            act(dialog);
            present::RunUntilIdle();
            open = StatusBytes("VmRSS") - base;
            present::Click(dialog, present::ControlCenter(dialog, IDOK));
        });
        host::OnImageCommand(frame, page, command);
        present::RunUntilIdle();
        peak = StatusBytes("VmHWM") - base;
        kept = StatusBytes("VmRSS") - base;
    }
    state.counters["open_copies"] = open / kImageBytes;
    state.counters["apply_copies"] = peak / kImageBytes;
    state.counters["kept_copies"] = kept / kImageBytes;
    DestroyWindow(frame);
    present::RunUntilIdle();
    UnregisterClassW(host::kPageViewClass, nullptr);
    UnregisterClassW(L"BenchFrame", nullptr);
    if (module)
        FreeLibrary(module);
}

BENCHMARK_CAPTURE(Adjustment, AutoEnhance, host::ID_IMAGE_AUTO_ENHANCE, ChooseVariant)->Iterations(1);
BENCHMARK_CAPTURE(Adjustment, BrightContrast, host::ID_IMAGE_BRIGHT_CONTRAST, TypeBrightness)->Iterations(1);
BENCHMARK_CAPTURE(Adjustment, ColourAdjust, host::ID_IMAGE_COLOUR_ADJUST, ClickWheel)->Iterations(1);

} // namespace
