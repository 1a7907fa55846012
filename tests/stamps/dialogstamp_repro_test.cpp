// Damaged stamp libraries found by fuzzing, kept in the shared reproducer folder: the stamps dialog
// opens each with little memory, tells the user and keeps the file as a backup. Every file in the
// folder is replayed, so one added there is covered without a new row.
#include "hostlib/annot/stamp_font.h"
#include "tests/afx/alloc_probe.h"
#include "tests/stamps/dialogstamp_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace stampstest;
namespace fs = std::filesystem;

using StampsReproducers = StampsDialogTest;

// A text stamp with a forged font once took 190 to 300 MB to show; an ordinary library takes a few.
constexpr size_t kMaxOpeningGrowth = 48u << 20;

std::string ReproDir() {
    const char* dir = std::getenv("DOD_REPRO_DIR");
    return std::string(dir ? dir : DOD_REPRO_DIR) + "/stamps";
}

TEST_F(StampsReproducers, EachOpensWithLittleMemoryAndIsToldAndKept) {
    ASSERT_TRUE(fs::is_directory(ReproDir()))
        << "no reproducers at " << ReproDir() << ": they come from ../shared/repro beside the source tree";
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(ReproDir())) {
        SCOPED_TRACE(entry.path().string());
        fs::remove_all(DataFolder());
        Messages().clear();
        const std::string bytes = ReadBytesOf(entry.path().string());
        WriteBytes(bytes);
        CDialogStamp dialog;
        size_t growth = 0;
        LONG tallest = 0;
        afxtest::ResetPeakGrowth();
        m_scripts.Then([&](HWND hwnd) {
            growth = afxtest::PeakGrowth();
            CListCtrl* list = ListOf(hwnd);
            for (int i = 0; i < list->GetItemCount(); ++i)
                if (auto* text = dynamic_cast<CUAOTextStamp*>(reinterpret_cast<CUAO*>(list->GetItemData(i))))
                    tallest = std::max(tallest, std::abs(text->m_lf.lfHeight));
            tallest = std::max(tallest, std::abs(PreviewOf(hwnd)->m_uaoTextStamp.m_lf.lfHeight));
            moduletest::ClickItem(hwnd, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_LT(growth, kMaxOpeningGrowth);
        EXPECT_LE(tallest, annot::kMaxStampFontPixels) << "the fonts reached";
        EXPECT_EQ(Messages().size(), 1u) << "the damage is told";
        EXPECT_EQ(ReadBytesOf(StampPath() + ".bak"), bytes) << "and the file kept";
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

} // namespace
