// F1 in each of the module's dialogs reaches the host's help window with that dialog's own text:
// WM_HELP comes up to the main window, which sends the active dialog the help command, and the
// dialog's handler asks the application object for its context.
#include "app/base/commands.h"
#include "app/base/help_window.h"
#include "app/base/host_app.h"
#include "app/menus/image_menu.h"
#include "hostlib/image/pviz.h"
#include "resources/resource_ids.h"
#include "tests/app/host_fixture.h"

#include <functional>

namespace {

class DialogHelp : public apptest::HostWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.LoadModule());
        HostWindow::SetUp();
        auto image = std::make_unique<PViz>();
        ASSERT_TRUE(image->CreateImage(1, 60, 40, 0, nullptr, 0, 0, 15, 0, 0));
        m_doc->SetImage(std::move(image)); // the Image menu's dialogs work on the page's image
    }
    void TearDown() override {
        if (HWND help = host::HelpWindow())
            DestroyWindow(help);
        HostWindow::TearDown();
    }
    host::CHostApp m_app;
};

// Presses F1 with the focus in the dialog and notes the context the help window shows then.
std::function<void(HWND)> AskForHelp(DWORD_PTR* shown) {
    return [shown](HWND dialog) {
        SetFocus(GetNextDlgTabItem(dialog, nullptr, FALSE));
        present::PressKey(VK_F1);
        *shown = host::HelpWindowContext();
        SetActiveWindow(dialog);
        present::PressKey(VK_ESCAPE);
    };
}

TEST_F(DialogHelp, F1InEachDialogShowsItsOwnHelp) {
    struct Case {
        const char* what;
        UINT command;
        int button; // in the stamps dialog, the button that opens the dialog asked; 0 for none
        DWORD_PTR context;
    } cases[] = {
        {"stamps", host::ID_STAMPS_MANAGE, 0, 0x203EA},
        {"image stamp editor", host::ID_STAMPS_MANAGE, IDC_NEWBITMAP, 0x203E9},
        {"text stamp editor", host::ID_STAMPS_MANAGE, IDC_NEWTEXT, 0x203EC},
        {"brightness and contrast", host::ID_IMAGE_BRIGHT_CONTRAST, 0, 0x203F2},
        {"colour", host::ID_IMAGE_COLOUR_ADJUST, 0, 0x203F1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (HWND help = host::HelpWindow())
            DestroyWindow(help);
        DWORD_PTR shown = 0;
        present::ModalScripts scripts;
        if (c.button) {
            scripts.Then([&](HWND stamps) {
                HWND button = GetDlgItem(stamps, c.button);
                present::Click(button, present::ClientCenter(button));
                present::PressKey(VK_ESCAPE);
            });
        }
        scripts.Then(AskForHelp(&shown));
        SendMessageW(m_main, WM_COMMAND, c.command, 0);
        present::RunUntilIdle();
        EXPECT_EQ(scripts.Pending(), 0u);
        EXPECT_EQ(shown, c.context) << std::hex << "shown 0x" << shown;
    }
}

} // namespace
