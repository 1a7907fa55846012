// Opening and closing the stamps dialog on large libraries: the open (reading the file into the
// sorted list) should grow as n log n, 100,000 stamps taking at most 12 times what 10,000 take, with
// the wait cursor shown throughout; the close (saving) linear in the file size. The library is built
// once per size in a private data folder, its stamps in random order, one in ten an image stamp.
#include "hostlib/image/pviz.h"
#include "platform/present/driver.h"
#include "stamps/dialogstamp.h"
#include "stamps/stampwriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

class CTimedStampDialog : public CDialogStamp {
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsLoading())
            waitShown = waitShown && AfxWaitCursorDepth() > 0;
        CDialogStamp::Serialize(ar);
    }
    bool waitShown = true;
};

HGLOBAL SmallImage() {
    PViz image;
    image.CreateImage(1, 24, 12, 0, nullptr, 0, 0, 15, 0, 0);
    return image.Detach();
}

// A library of n stamps with distinct random names in random order.
void BuildLibrary(int n, const CString& path) {
    std::mt19937 random(n);
    CStampFileWriter writer;
    LOGFONTW lf{};
    lf.lfHeight = -24;
    wcscpy(lf.lfFaceName, L"DejaVu Sans");
    for (int i = 0; i < n; ++i) {
        CString name;
        name.Format(L"Stamp %08u %d", static_cast<unsigned>(random()), i);
        if (i % 10 == 9) {
            CUAOBmpStampWithMask image;
            image.m_strName = name;
            image.m_hDib = SmallImage();
            image.m_rcPos = CRect(0, 0, 24, 12);
            writer.AddRecord(STAMP_TYPE_BMPMASK, name, image);
        } else {
            CString text = L"Received %d";
            CUAOTextStamp stamp(&lf, &text, RGB(0, 0, 128), 0);
            writer.AddRecord(STAMP_TYPE_TEXT, name, stamp);
        }
    }
    writer.Commit(path, 0);
}

struct Library {
    std::filesystem::path root;
    HMODULE module = nullptr;
    int built = 0;

    Library() {
        root = std::filesystem::temp_directory_path() / ("stamps-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "data");
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        module = LoadLibraryW(L"DODezOzi.dll");
    }
    ~Library() {
        FreeLibrary(module);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    void Ensure(int n) {
        if (built != n) {
            BuildLibrary(n, stamps::StampFilePath());
            built = n;
        }
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// One run of the dialog: the time to open it (until its modal loop starts) and to close it with OK.
void RunDialog(double* openSeconds, double* closeSeconds, bool* waitShown, int* items) {
    CTimedStampDialog dialog;
    Clock::time_point closing;
    present::ModalScripts scripts;
    Clock::time_point start = Clock::now();
    scripts.Then([&](HWND hwnd) {
        *openSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        *items = static_cast<int>(::SendDlgItemMessageW(hwnd, IDC_LIST_STAMP, LVM_GETITEMCOUNT, 0, 0));
        closing = Clock::now();
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    dialog.DoModal();
    *closeSeconds = std::chrono::duration<double>(Clock::now() - closing).count();
    *waitShown = dialog.waitShown;
}

void BM_OpenStampsDialog(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TheLibrary().Ensure(n);
    bool waitShown = true;
    int items = 0;
    for (auto _ : state) {
        double open = 0, close = 0;
        RunDialog(&open, &close, &waitShown, &items);
        state.SetIterationTime(open);
    }
    state.counters["us_per_stamp"] = benchmark::Counter(
        1e6 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["wait_cursor"] = waitShown ? 1 : 0;
    state.counters["listed"] = items;
}
BENCHMARK(BM_OpenStampsDialog)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CloseStampsDialog(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TheLibrary().Ensure(n);
    bool waitShown = true;
    int items = 0;
    for (auto _ : state) {
        double open = 0, close = 0;
        RunDialog(&open, &close, &waitShown, &items);
        state.SetIterationTime(close);
    }
    state.counters["MB_per_s"] =
        benchmark::Counter(double(std::filesystem::file_size(stamps::StampFilePath().Str())) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CloseStampsDialog)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
