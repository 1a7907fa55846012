// What every adjustment dialog answers when its sample asks for a block: the empty block that a thin
// strip, reduced below one pixel across, asks for, and at a reduction a block described rather than
// made, whose drawing reads the photo through the effect's tables.
#include "adjust/aedlg.h"
#include "adjust/bcdlg.h"
#include "adjust/coloradj.h"
#include "adjust/samples.h"
#include "tests/adjust/dialog_fixture.h"

#include <gtest/gtest.h>

namespace {

using adjusttest::AdjustDialogTest;

// Opens the dialog on the image and returns the blocks asked for and how many were refused.
template <class Dialog> std::pair<std::vector<RECT>, int> RequestsOpening(PViz* pImage) {
    adjusttest::CBlockProbe<Dialog> dlg(pImage, nullptr);
    present::ModalScripts scripts;
    scripts.Then([](HWND) {
        present::RunUntilIdle();
        present::PressKey(VK_ESCAPE);
    });
    dlg.DoModal();
    return {dlg.m_blocks, dlg.m_nRefused};
}

// The story: a 1 x 30000 strip fitted at about 1:276 gives the sample a reduction under which the
// strip is no pixel wide; it asks for blocks such as (0, 0, 0, 15012), which every dialog refused,
// so it asked again at every paint.
TEST_F(AdjustDialogTest, AnEmptyBlockIsAnsweredByEveryDialog) {
    RECT strip{0, 0, 1, 30000};
    std::unique_ptr<PViz> thin = CopyImageBlock(m_photo.get(), &strip);
    ASSERT_TRUE(thin);
    for (auto [name, requests] : {std::pair{"brightness and contrast", RequestsOpening<CBCDlg>(thin.get())},
                                  std::pair{"colour", RequestsOpening<CColorAdj>(thin.get())},
                                  std::pair{"auto enhance", RequestsOpening<CAEDlg>(thin.get())}}) {
        ASSERT_FALSE(requests.first.empty()) << name;
        EXPECT_TRUE(::IsRectEmpty(&requests.first.back())) << name << ": the strip asks for an empty block";
        EXPECT_EQ(requests.second, 0) << name << ": every block request is answered";
    }
}

// The pixels on screen are those of the whole image adjusted, cut at the block the sample asked for
// (one pixel larger for the enhancement).
TEST_F(AdjustDialogTest, ReducedSamplesShowTheWholeImageAdjustedThere) {
    {
        adjusttest::CBlockProbe<CAEDlg> dlg(m_photo.get(), nullptr);
        dlg.m_nVariant = 5;
        PViz whole(*m_photo);
        ASSERT_TRUE(ApplyEnhancement(m_photo.get(), &whole, 5));
        present::ModalScripts scripts;
        scripts.Then([&](HWND) {
            present::RunUntilIdle();
            adjusttest::ExpectReducedSampleShows(dlg.m_view.GetButton(IDC_AE_SAMPLE), dlg.m_blocks, whole, 1);
            present::PressKey(VK_ESCAPE);
        });
        dlg.DoModal();
    }
    {
        adjusttest::CBlockProbe<CColorAdj> dlg(m_photo.get(), nullptr);
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            present::RunUntilIdle();
            present::Click(dialog, POINT{dlg.m_ptCenter.x + 21, dlg.m_ptCenter.y});
            ASSERT_EQ(dlg.m_nRed, 100) << "the pick gives the tint (100, -50, -50)";
            PViz whole(*m_photo);
            ASSERT_TRUE(ApplyTint(&whole, 100, -50, -50));
            adjusttest::ExpectReducedSampleShows(dlg.m_view.GetButton(IDC_CA_SAMPLE), dlg.m_blocks, whole, 0);
            present::PressKey(VK_ESCAPE);
        });
        dlg.DoModal();
    }
}

} // namespace
