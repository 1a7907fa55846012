// What the adjustment dialogs take from the host: their texts by key (auto enhance sets none) and
// their help contexts.
#include "adjust/aedlg.h"
#include "adjust/bcdlg.h"
#include "adjust/coloradj.h"
#include "tests/adjust/dialog_fixture.h"
#include "tests/common/scratch.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using adjusttest::AdjustDialogTest;

// Stands in for the application object and notes the context of each help request, in call order,
// instead of opening help. The command argument is ignored.
class CRecordingApp : public CWinApp {
public:
    std::vector<DWORD_PTR> contexts;
    void WinHelp(DWORD_PTR dwData, UINT) override { contexts.push_back(dwData); }
};

class AdjustTexts : public AdjustDialogTest {
protected:
    void SetUp() override {
        AdjustDialogTest::SetUp();
        // The variable is set before a test constructs its dialogs. m_env is declared after
        // m_folder, so it is destroyed first, while the folder object still exists.
        m_env.set("DOD_TEXTS_FILE", m_folder / "texts.ini");
        lcctest::ReplaceFile(m_folder / "texts.ini", "[DODezOzi]\n"
                                                     "IDSOK=Fine\nIDSCANCEL=Never mind\n"
                                                     "IDS_ORIGINAL=Before\nIDS_SAMPLE_PICTURE=After\n"
                                                     "IDS_DARK=Darker\nIDS_LIGHT=Lighter\n"
                                                     "IDS_SOFT=Softer\nIDS_SHARP=Sharper\n"
                                                     "IDS_BCTITLE=Light and Shade\n"
                                                     "IDS_COLORADJTITLE=Colour Cast\n");
    }
    // Runs the dialog and reads each control's text (0 for the caption) while it is open.
    template <class Dialog> std::vector<std::wstring> TextsOf(Dialog& dlg, std::initializer_list<int> ids) {
        // The script fills this vector by reference. That works because DoModal does not return
        // until the dialog has closed, so the locals outlive the script.
        std::vector<std::wstring> texts;
        present::ModalScripts scripts;
        scripts.Then([&](HWND dialog) {
            for (int id : ids) {
                wchar_t buffer[520] = {};
                id ? ::GetDlgItemTextW(dialog, id, buffer, 520) : ::GetWindowTextW(dialog, buffer, 520);
                texts.push_back(buffer);
            }
            // Without this key press the dialog would stay open and DoModal would not return.
            present::PressKey(VK_ESCAPE);
        });
        dlg.DoModal();
        return texts;
    }

    lcctest::TempFolder m_folder{"adjust-texts"};
    lcctest::ScopedEnvironment m_env;
};

using Texts = std::vector<std::wstring>;

// The file written in SetUp holds keys for OK, Cancel, the original and the sample. The first two
// dialogs must show those values, while auto enhance must still show its own wording with the same
// file in place. Expected texts stand in the order of the ids, with the caption first.
TEST_F(AdjustTexts, DialogsShowTheHostsTextsOverTheirTemplates) {
    CBCDlg bc(m_photo.get(), nullptr);
    EXPECT_EQ(TextsOf(bc, {0, IDOK, IDCANCEL, IDC_BC_ORIGINAL, IDC_BC_SAMPLE, IDC_STATIC_DARK,
                           IDC_STATIC_LIGHT, IDC_STATIC_SOFT, IDC_STATIC_SHARP}),
              (Texts{L"Light and Shade", L"Fine", L"Never mind", L"Before", L"After", L"Darker", L"Lighter",
                     L"Softer", L"Sharper"}));
    CColorAdj colour(m_photo.get(), nullptr);
    EXPECT_EQ(TextsOf(colour, {0, IDOK, IDCANCEL, IDC_CA_ORIGINAL, IDC_CA_SAMPLE}),
              (Texts{L"Colour Cast", L"Fine", L"Never mind", L"Before", L"After"}));
    CAEDlg enhance(m_photo.get(), nullptr);
    EXPECT_EQ(TextsOf(enhance, {0, IDOK, IDCANCEL, IDC_AE_ORIGINAL, IDC_AE_SAMPLE}),
              (Texts{L"Auto Enhance", L"OK", L"Cancel", L"Original", L"Sample"}))
        << "auto enhance keeps its template's texts";
}

TEST_F(AdjustDialogTest, HelpAsksForEachDialogsContext) {
    // One object lives through all three dialogs, so their requests gather in a single list.
    CRecordingApp app;
    // SendMessageW returns only after the dialog has handled the command, so the help request
    // comes before the Escape that ends the dialog.
    auto help = [](HWND dialog) {
        ::SendMessageW(dialog, WM_COMMAND, ID_HELP_COMMAND, 0);
        present::PressKey(VK_ESCAPE);
    };
    {
        CBCDlg bc(m_photo.get(), nullptr);
        present::ModalScripts scripts;
        scripts.Then(help);
        bc.DoModal();
    }
    {
        CColorAdj colour(m_photo.get(), nullptr);
        present::ModalScripts scripts;
        scripts.Then(help);
        colour.DoModal();
    }
    {
        CAEDlg enhance(m_photo.get(), nullptr);
        present::ModalScripts scripts;
        scripts.Then(help);
        enhance.DoModal();
    }
    // The order follows the runs: 0x203F2 comes from the brightness dialog and 0x203F1 from the
    // colour dialog. A request from auto enhance would show up as a third entry.
    EXPECT_EQ(app.contexts, (std::vector<DWORD_PTR>{0x203F2, 0x203F1})) << "auto enhance offers no help";
}

} // namespace
