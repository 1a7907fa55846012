// Opening and closing the stamps dialog on large libraries: the open (reading the file into the
// sorted list) should grow as n log n, 100,000 stamps taking at most 12 times what 10,000 take and at
// most twice what reading the same records with the archive alone takes (vs_archive), with the wait
// cursor shown throughout and a number of questions to the file (lseek, fstat) that does not grow
// with the library (the reads follow its bytes, one per archive buffer); the close (saving) linear
// in the file size. The library is built once per size in a private data folder, its stamps in
// random order, one in ten an image stamp.
#include "bench/stamps/syscall_count.h"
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

struct OpenRun {
    double openSeconds = 0, closeSeconds = 0;
    bool waitShown = true;
    int items = 0;
    stampsbench::SyscallCounts during; // while opening
};

// One run of the dialog: the time to open it (until its modal loop starts) and to close it with OK.
OpenRun RunDialog() {
    OpenRun run;
    CTimedStampDialog dialog;
    Clock::time_point closing;
    present::ModalScripts scripts;
    const stampsbench::SyscallCounts before = stampsbench::CountedSyscalls();
    Clock::time_point start = Clock::now();
    scripts.Then([&](HWND hwnd) {
        run.openSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        const stampsbench::SyscallCounts now = stampsbench::CountedSyscalls();
        run.during = {now.queries - before.queries, now.reads - before.reads};
        run.items = static_cast<int>(::SendDlgItemMessageW(hwnd, IDC_LIST_STAMP, LVM_GETITEMCOUNT, 0, 0));
        closing = Clock::now();
        ::SendMessageW(hwnd, WM_COMMAND, IDOK, 0);
    });
    dialog.DoModal();
    run.closeSeconds = std::chrono::duration<double>(Clock::now() - closing).count();
    run.waitShown = dialog.waitShown;
    return run;
}

// The same file's records read with the archive alone, as every reader of the stamp file does.
double ReadRecordsWithTheArchive() {
    std::vector<stamps::StoredStamp> records;
    Clock::time_point start = Clock::now();
    stamps::ReadStampFile(stamps::StampFilePath(), [&](CArchive& ar) { stamps::ReadAllStamps(ar, records); });
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(records.data());
    return seconds;
}

void BM_OpenStampsDialog(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TheLibrary().Ensure(n);
    OpenRun last;
    double openTotal = 0, archiveTotal = 0;
    bool waitShown = true;
    for (auto _ : state) {
        archiveTotal += ReadRecordsWithTheArchive();
        last = RunDialog();
        waitShown = waitShown && last.waitShown;
        openTotal += last.openSeconds;
        state.SetIterationTime(last.openSeconds);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_per_stamp"] = 1e6 * openTotal / (runs * n);
    state.counters["vs_archive"] = openTotal / archiveTotal;
    state.counters["file_queries"] = static_cast<double>(last.during.queries);
    state.counters["file_reads"] = static_cast<double>(last.during.reads);
    state.counters["wait_cursor"] = waitShown ? 1 : 0;
    state.counters["listed"] = last.items;
}
BENCHMARK(BM_OpenStampsDialog)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadStampRecordsWithTheArchive(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TheLibrary().Ensure(n);
    for (auto _ : state)
        state.SetIterationTime(ReadRecordsWithTheArchive());
}
BENCHMARK(BM_ReadStampRecordsWithTheArchive)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CloseStampsDialog(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TheLibrary().Ensure(n);
    for (auto _ : state)
        state.SetIterationTime(RunDialog().closeSeconds);
    state.counters["MB_per_s"] =
        benchmark::Counter(double(std::filesystem::file_size(stamps::StampFilePath().Str())) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CloseStampsDialog)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
