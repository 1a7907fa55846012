// The brightness and contrast dialog driven as a user drives it.
#include "adjust/bcdlg.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/adjust/dialog_fixture.h"

#include <gtest/gtest.h>

namespace {

using adjusttest::AdjustDialogTest;

class BrightContrast : public AdjustDialogTest {};

TEST_F(BrightContrast, Shows) {
    CBCDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        Screenshot(dialog, "open");
        ::EndDialog(dialog, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace
