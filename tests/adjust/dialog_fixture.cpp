/*
 * Surrounds each dialog test with a baseline and a check against it, and compares a zoomed-out
 * sample on screen with one drawn separately. SetUp puts the cursors, the module and a decoded
 * photo in place before it records the class cursor and the platform's counters. TearDown lets
 * pending work finish and compares both while the photo and module are still held, then releases
 * them. The sample check paints at several reductions, reads the block the dialog was last asked
 * for, and draws that block into a surface of its own.
 */
#include "tests/adjust/dialog_fixture.h"

#include "hostlib/image/vizfuncs.h"
#include "platform/afx/afx.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/modules/modules.h"
#include "tests/adjust/adjust_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace adjusttest {

// Pass the probe's live list as blocks, not a copy: its last entry is read after each capture,
// when painting at the new zoom may have added one.
void ExpectReducedSampleShows(CThumbButton* sample, const std::vector<RECT>& blocks, const PViz& whole,
                              int grow) {
    ASSERT_NE(sample, nullptr);
    // The view stops zooming out where the sample becomes as small as the original; deeper
    // reductions are drawn the same way and show the boxes' rounding better.
    sample->SetZoomRange(-8, 16);
    for (int zoom : {-2, -3, -5}) {
        sample->SetZoom(zoom, 0, 0);
        // SetZoom may not reach a zoom outside the permitted range, and the comparison below would
        // then use the wrong scale.
        ASSERT_EQ(sample->GetZoom(), zoom);
        sample->Invalidate(FALSE);
        gdi::Surface shown = present::CaptureWindow(sample->m_hWnd);
        ASSERT_FALSE(blocks.empty());
        RECT r = blocks.back();
        // r is a copy, so the recorded block stays as it was. With grow 1, (10, 20, 50, 60)
        // becomes (10, 20, 51, 61) and made is 41 by 41.
        r.right += grow, r.bottom += grow;
        PViz made;
        ASSERT_TRUE(made.CreateImage(whole.GetBI(), r.right - r.left, r.bottom - r.top, 11, 15, 0, 0));
        ASSERT_TRUE(made.CopyRect(&whole, nullptr, &r, 0));
        // Where the drawing object lays the block out.
        RECT area{};
        sample->GetPartRect(THUMB_PART_IMAGE, &area);
        double scale = zoom;
        sample->m_draw.CalcImageRect(&area, sample->GetDrawImage(), &scale, TRUE);
        // Marks pixels the drawing did not touch. Those still holding it are skipped below, so
        // only the area covered by the image is compared.
        constexpr uint32_t kUnpainted = 0xFF000000;
        gdi::Surface expected{shown.width, shown.height, kUnpainted};
        HDC dc = gdi::CreateSurfaceDC(&expected, POINT{0, 0}, nullptr);
        ASSERT_TRUE(VIZ_DrawImage(dc, &made, POINT{0, 0}, nullptr, &area, int(scale)));
        DeleteDC(dc);
        int compared = 0, differing = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                if (expected.At(x, y) == kUnpainted)
                    continue;
                ++compared;
                // The count goes up only when the pixels differ, because && stops before it
                // otherwise. Every difference is counted but only the first is described.
                if (shown.At(x, y) != expected.At(x, y) && differing++ == 0)
                    ADD_FAILURE() << "zoom " << zoom << ": first difference at " << x << ", " << y
                                  << ": shown " << std::hex << shown.At(x, y) << ", expected "
                                  << expected.At(x, y) << std::dec << "; block (" << r.left << ", " << r.top
                                  << ", " << r.right << ", " << r.bottom << "), image area (" << area.left
                                  << ", " << area.top << ", " << area.right << ", " << area.bottom << ")";
            }
        // Without this, a drawing that painted nothing would skip every pixel and pass with no
        // differences.
        EXPECT_GT(compared, 100) << "zoom " << zoom;
        EXPECT_EQ(differing, 0) << "zoom " << zoom;
    }
}

// The dialog class is registered with the first dialog, with the arrow.
HCURSOR DialogClassCursor() {
    WNDCLASSW wc{};
    return GetClassInfoW(nullptr, WC_DIALOG, &wc) ? wc.hCursor : LoadCursorW(nullptr, IDC_ARROW);
}

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The dialogs load the thumbnail and wheel cursors from the module that supplies resources, which
// is the host's executable; the test's executable supplies the host's cursor files in its place.
void SupplyHostCursors() {
    // The resource entries point into these buffers, so both are static and stay valid after the
    // function returns.
    static std::vector<char> files[3];
    // The initialiser of a static runs once, so each SetUp may call this function while the
    // resources are added a single time.
    static const bool supplied = [] {
        const char* source = std::getenv("DOD_SOURCE_DIR");
        std::filesystem::path cursors =
            std::filesystem::path(source && *source ? source : ".") / "app" / "base" / "cursors";
        const char* names[3] = {"hand.cur", "crosshair.cur", "magnifier.cur"};
        static DodResourceEntry entries[3];
        for (int i = 0; i < 3; ++i) {
            files[i] = FileBytes(cursors / names[i]);
            // The identifiers follow the order of names: 247 is the hand, 248 the crosshair, 249
            // the magnifier.
            entries[i] = {RT_GROUP_CURSOR, MAKEINTRESOURCEW(247 + i), files[i].data(), files[i].size()};
        }
        kernel::AddModuleResources(::GetModuleHandleW(nullptr), entries, 3);
        return true;
    }();
    (void)supplied;
}

} // namespace

void AdjustDialogTest::SetUp() {
    SupplyHostCursors();
    m_module = ::LoadLibraryW(L"DODezOzi.dll");
    ASSERT_NE(m_module, nullptr);
    m_photo = Photo();
    ASSERT_TRUE(m_photo) << "the corpus photograph";
    m_photo->GetHandle(); // decoded now, so that its pixels count among what was there before
    m_classCursorBefore = DialogClassCursor();
    present::RunUntilIdle();
    // Read last, since whatever is created after this point must be gone again by TearDown.
    m_before = present::ReadCounters();
}

void AdjustDialogTest::TearDown() {
    present::RunUntilIdle();
    EXPECT_EQ(present::ReadCounters(), m_before) << "the dialog returns what it was handed";
    EXPECT_EQ(DialogClassCursor(), m_classCursorBefore) << "the dialog class keeps its cursor";
    m_photo.reset();
    // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so the module may be null
    // here.
    if (m_module)
        ::FreeLibrary(m_module);
}

void AdjustDialogTest::Screenshot(HWND hwnd, const std::string& name) {
    const char* folder = std::getenv("DOD_SCREENSHOT_DIR");
    std::filesystem::path dir =
        folder && *folder ? folder : std::filesystem::temp_directory_path() / "adjust-shots";
    std::filesystem::create_directories(dir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string path = (dir / (std::string(info->name()) + "_" + name + ".png")).string();
    std::string error;
    EXPECT_TRUE(present::SaveWindowPng(hwnd, path, &error)) << error;
}

std::wstring AdjustDialogTest::TextOf(HWND dialog, int id) {
    // Holds 519 characters and the terminator; longer text is cut.
    wchar_t buffer[520] = {};
    ::GetDlgItemTextW(dialog, id, buffer, 520);
    return buffer;
}

} // namespace adjusttest
