// The image file dialog's selection: each photo of a folder of 20 at 24 megapixels (JPEG, PNG and TIFF
// mixed) selected in turn through the list, as a user clicks, against the thumbnail step alone for
// the same files in the same run; then the same selections again, answered from the cache. The
// targets: a first selection within 1.1 times the step's own time, a repeated one within 5 ms.
//
// Also listing a folder of 10,000 files in the dialog, and one of 100,000 images against `ls -l` on
// the same folder in the same run (target: the dialog opens listing them within ls -l's time).
#include "filedlg/imageheader.h"
#include "filedlg/imageinfofile.h"
#include "filedlg/myfiledlg.h"
#include "frame/module.h"
#include "frame/resource_switch.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/present/driver.h"
#include "resources/resource_ids.h"
#include "tests/comdlg/filedlg_driver.h"
#include "tests/image_codec/encoders.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Taken by index modulo 3, these make 7 JPEG, 7 PNG and 6 TIFF files.
constexpr int kPhotos = 20;
constexpr int kWidth = 6000, kHeight = 4000;
// The preview frame of template 1008 at the dialog font's units.
constexpr int kBoxWidth = 93, kBoxHeight = 75;

// Photos and listing folders stay here between runs, while the home folder beside them is wiped by
// each Scene.
fs::path DataFolder() {
    return fs::path(DOD_BENCH_DATA);
}

// Builds the picture from the seed alone, so the same index gives the same pixels on each run. Red
// rises across, green rises downwards and blue alternates in squares of 300 pixels, with noise
// over all three.
std::vector<unsigned char> PhotoSamples(int seed) {
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    uint32_t noise = 12345u + uint32_t(seed);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top five bits give 0 to 31, so n runs from -16 to 15. The high bits of such a
            // generator vary better than its low ones.
            const int n = int(noise >> 27) - 16;
            unsigned char* p = &rgb[(size_t(y) * kWidth + x) * 3];
            // The clamp is needed: at the right edge with seed 19 the sum can reach 199 + 30 + 15
            // + 57 = 301, which would wrap in a byte.
            p[0] = static_cast<unsigned char>(std::clamp(x * 200 / kWidth + 30 + n + seed * 3, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(y * 200 / kHeight + 20 + n, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(((x / 300 + y / 300) % 2) * 120 + 60 + n, 0, 255));
        }
    return rgb;
}

// Starting at 10 keeps the numbers at two digits, from photo10.jpg to photo29.png, so sorting by
// name follows the index.
std::string PhotoName(int i) {
    static const char* const kinds[] = {".jpg", ".png", ".tif"};
    return "photo" + std::to_string(10 + i) + kinds[i % 3];
}

// The cases must match the order of extensions in PhotoName, or a file's name would disagree with
// its content. One photo's samples take 72,000,000 bytes, hence the moves.
codectest::Bytes Encode(int i, std::vector<unsigned char> rgb) {
    switch (i % 3) {
    case 0: {
        codectest::JpegEncoding jpeg;
        jpeg.width = kWidth, jpeg.height = kHeight, jpeg.samples = std::move(rgb), jpeg.quality = 90;
        return codectest::EncodeJpeg(jpeg);
    }
    case 1: {
        codectest::PngEncoding png;
        png.width = kWidth, png.height = kHeight, png.rows = std::move(rgb);
        return codectest::EncodePng(png);
    }
    default: {
        codectest::TiffEncoding tiff;
        tiff.width = kWidth, tiff.height = kHeight, tiff.samples = 3, tiff.photometric = 2;
        // 4000 rows make 62 full strips and a last one of 32 rows.
        tiff.rowsPerStrip = 64, tiff.data = std::move(rgb);
        return codectest::EncodeTiff(tiff);
    }
    }
}

// The photos, written on the first run and kept.
fs::path Photos() {
    const fs::path folder = DataFolder() / "photos";
    fs::create_directories(folder);
    for (int i = 0; i < kPhotos; ++i) {
        const fs::path path = folder / PhotoName(i);
        if (fs::exists(path))
            continue;
        const codectest::Bytes bytes = Encode(i, PhotoSamples(i));
        // Written under a temporary name and renamed when complete, because a half-written file
        // under the final name would be taken as finished by the exists test on the next run. The
        // stream is a temporary, so it is closed before the rename.
        std::ofstream(path.string() + ".new", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        fs::rename(path.string() + ".new", path);
    }
    return folder;
}

// What the dialog does for a new selection, without the dialog.
void ThumbnailStep(const fs::path& image, const fs::path& cache) {
    PViz viz;
    if (!OpenImageHeaderForPreview(image.wstring().c_str(), &viz))
        return;
    const ImageInfoRecord record{viz.GetImageType(), long(viz.GetDpmX()), viz.GetImageWidth(),
                                 viz.GetImageHeight()};
    // The text and the bitmap share the photo's stem, as in photo10.in_ and photo10.bmp. The
    // numbers keep the stems distinct even where the extensions differ.
    WriteImageInfoText((cache / (image.stem().string() + ".in_")).wstring().c_str(), FormatImageInfo(record));
    HGLOBAL thumb = nullptr;
    int width = kBoxWidth, height = kBoxHeight;
    if (VIZ_CreateThumbnailFromVIZ(&viz, &thumb, &width, &height))
        VIZ_SAVEDIB(&thumb, 1, 15, (cache / (image.stem().string() + ".bmp")).wstring().c_str());
    // Tested apart from the result above, so a block is released whether or not the bitmap was
    // saved.
    if (thumb)
        GlobalFree(thumb);
}

// Wall time from a steady clock, which changes to the system time cannot disturb.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A private home and temporary folder under the benchmark's data folder, and the module loaded.
struct Scene {
    // The order matters. The old home goes first, so nothing an earlier run left under it can
    // answer a selection; the environment and temporary folder are then set before the module
    // loads, so that code run at loading already finds them.
    Scene() {
        const fs::path home = DataFolder() / "home";
        fs::remove_all(home);
        fs::create_directories(home / "tmp");
        fs::permissions(home / "tmp", fs::perms::owner_all);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        kernel::SetTempFolderForTesting((home / "tmp").string());
        module = LoadLibraryW(L"DODezOzi.dll");
        fs::create_directories(home / "config/DODezOzi");
        // Written before any dialog opens, into the folder made just above.
        WritePrivateProfileStringW(L"Import", L"Preview", L"1",
                                   (home / "config/DODezOzi/DODezOzi.ini").wstring().c_str());
    }
    ~Scene() {
        if (module)
            FreeLibrary(module);
    }
    HMODULE module = nullptr;
};

// Runs the image file dialog on `folder` and `script` inside it.
void RunDialog(const fs::path& folder, const std::function<void(HWND)>& script) {
    CResourceHandleSwitch resources(g_hAnoSetInstance);
    CMyFileDlg dialog(TRUE, L"bmp", nullptr, OFN_HIDEREADONLY, L"Images|*.jpg;*.png;*.tif|All files|*.*||");
    // The dialog structure holds only a pointer to this text, so it must live until DoModal
    // returns.
    const std::wstring start = folder.wstring();
    // The template name below is ignored unless OFN_ENABLETEMPLATE is set.
    dialog.m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_FILEPREVIEW);
    dialog.m_ofn.lpstrInitialDir = start.c_str();
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        script(hwnd);
        // Ends the modal loop once the script is done; without it DoModal would not return.
        present::PressKey(VK_ESCAPE);
    });
    dialog.DoModal();
    dialog.ClearAllTmpThm();
}

void BM_SelectPhotosFirstThenAgain(benchmark::State& state) {
    // Made before any timing starts, so encoding the photos on a first run does not count.
    const fs::path photos = Photos();
    Scene scene;
    // Lies inside the home folder, so it can be created only after Scene has wiped and rebuilt
    // that.
    const fs::path stepCache = DataFolder() / "home/step";
    fs::create_directories(stepCache);
    double step = 0;
    for (int i = 0; i < kPhotos; ++i)
        step += Seconds([&] { ThumbnailStep(photos / PhotoName(i), stepCache); });
    double first = 0, again = 0;
    RunDialog(photos, [&](HWND dialog) {
        // The measuring loop sits inside the script because one dialog has to stay open for both
        // passes. Only the clicks are timed, not opening or closing the dialog.
        for (auto _ : state) {
            first = again = 0;
            for (int i = 0; i < kPhotos; ++i)
                first += Seconds([&] { filedlgtest::ClickEntry(dialog, filedlgtest::Widen(PhotoName(i))); });
            // Same order as the first pass: it starts on photo10 while photo29 is selected, so
            // each click is a real change of selection.
            for (int i = 0; i < kPhotos; ++i)
                again += Seconds([&] { filedlgtest::ClickEntry(dialog, filedlgtest::Widen(PhotoName(i))); });
            state.SetIterationTime(first + again);
        }
    });
    // The sums are seconds over all photos: 2 s in total gives 2 * 1000 / 20 = 100 ms each.
    state.counters["step_ms"] = step * 1000 / kPhotos;
    state.counters["first_ms"] = first * 1000 / kPhotos;
    state.counters["first_to_step"] = first / step;
    state.counters["again_ms"] = again * 1000 / kPhotos;
    // Shows 1 only if both targets hold. A step sum of 2.0 s, a first pass of 2.1 s and a second
    // of 0.06 s give 1.05 and 3 ms, which pass.
    state.counters["targets_met"] = first / step <= 1.1 && again * 1000 / kPhotos <= 5.0;
}
// One iteration only, since a second would find the cache filled and its first pass would no
// longer be a first selection.
BENCHMARK(BM_SelectPhotosFirstThenAgain)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ListTenThousandFiles(benchmark::State& state) {
    const fs::path folder = DataFolder() / "many";
    // The last name written stands for the whole folder, so a run that was cut short fills it
    // again from the start.
    if (!fs::exists(folder / "file09999.txt")) {
        fs::create_directories(folder);
        for (int i = 0; i < 10000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "file%05d.txt", i);
            std::ofstream(folder / name) << i;
        }
    }
    Scene scene;
    // The script does nothing, so the time covers constructing, opening, filling and closing the
    // dialog. Scene is set up outside it.
    for (auto _ : state)
        state.SetIterationTime(Seconds([&] { RunDialog(folder, [](HWND) {}); }));
}
BENCHMARK(BM_ListTenThousandFiles)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// 100,000 empty images, made once and kept.
fs::path HundredThousandImages() {
    const fs::path folder = DataFolder() / "hundred-thousand";
    // As above, the last file marks a complete folder. Six digits give photo000000.jpg to
    // photo099999.jpg.
    if (!fs::exists(folder / "photo099999.jpg")) {
        fs::create_directories(folder);
        for (int i = 0; i < 100000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "photo%06d.jpg", i);
            std::ofstream(folder / name).put('x');
        }
    }
    return folder;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; nine
// values give the fifth smallest, and an even count gives the upper of the middle two.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ListHundredThousandImagesAgainstLs(benchmark::State& state) {
    const fs::path folder = HundredThousandImages();
    Scene scene;
    // The quotes keep a path with spaces in one piece, and discarding the output keeps terminal
    // writing out of the time.
    const std::string ls = "ls -l '" + folder.string() + "' > /dev/null";
    size_t listed = 0;
    for (auto _ : state) {
        std::vector<double> dialog, lsTimes;
        // Dialog and ls take turns, so a slow spell of the machine touches both, and the medians
        // drop single outliers.
        for (int round = 0; round < 9; ++round) {
            dialog.push_back(Seconds([&] {
                RunDialog(folder, [&](HWND hwnd) {
                    // Asked while the dialog is still open, as the list is gone once it closes.
                    // The variable keeps the last round's count.
                    listed = size_t(SendDlgItemMessageW(hwnd, lst1, LVM_GETITEMCOUNT, 0, 0));
                });
            }));
            // Includes starting the shell that runs ls.
            lsTimes.push_back(Seconds([&] { benchmark::DoNotOptimize(std::system(ls.c_str())); }));
        }
        state.SetIterationTime(Median(dialog));
        state.counters["dialog_ms"] = Median(dialog) * 1000;
        state.counters["ls_ms"] = Median(lsTimes) * 1000;
        state.counters["dialog_to_ls"] = Median(dialog) / Median(lsTimes);
        // The count is part of the target, so a dialog that is quick because it lists too few
        // files does not pass.
        state.counters["targets_met"] = Median(dialog) <= Median(lsTimes) && listed == 100000;
    }
}
// One iteration is enough because it already holds nine rounds of each.
BENCHMARK(BM_ListHundredThousandImagesAgainstLs)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
