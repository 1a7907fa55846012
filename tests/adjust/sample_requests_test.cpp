// What every adjustment dialog answers when its sample asks for a block: here the empty block that a
// thin strip, reduced below one pixel across, asks for.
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

} // namespace
