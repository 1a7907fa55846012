// The host's sample dialog: every control kind of the window layer in one framework dialog, driven
// through the real input path; and its screenshot from the host's tour, headless against the reference
// look and in real windows under a private X server, pixel for pixel the same.
#include "app/base/help_window.h"
#include "app/base/host_app.h"
#include "app/samples/sample_dialog.h"
#include "platform/present/driver.h"
#include "platform/present/golden.h"
#include "platform/present/png_io.h"
#include "tests/e2e/subprocess.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace {

using namespace host;

// Two fixtures work the sample dialog from different sides. One runs it modally inside the test
// process: a script queued before DoModal receives the dialog's window, inspects or operates its
// controls and ends the dialog, and what it captured is compared once DoModal has returned. The
// other starts the host program as a child process in tour mode, once per presenter, reads the
// screenshot each run leaves in its own folder, and holds the headless picture against the golden
// image and then against the one from real windows.
struct Kind {
    int id;
    const wchar_t* className;
    // Style bits that hold the kind of control. With 0 the class name alone decides: the
    // comparison becomes 0 == 0 and passes for any style.
    DWORD typeMask;
    DWORD type;
    const char* what;
};

const Kind kKinds[] = {
    {IDOK, L"Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, "default push button"},
    {IDCANCEL, L"Button", BS_TYPEMASK, BS_PUSHBUTTON, "push button"},
    {IDC_SAMPLE_SWATCH, L"Button", BS_TYPEMASK, BS_OWNERDRAW, "owner-drawn button"},
    {IDC_SAMPLE_ENABLED, L"Button", BS_TYPEMASK, BS_AUTOCHECKBOX, "check box"},
    {IDC_SAMPLE_TEXT_GROUP, L"Button", BS_TYPEMASK, BS_GROUPBOX, "group box"},
    {IDC_SAMPLE_NAME_LABEL, L"Static", 0x1F, SS_LEFT, "static text"},
    {IDC_SAMPLE_ICON, L"Static", 0x1F, SS_ICON, "icon"},
    {IDC_SAMPLE_BLACK_FRAME, L"Static", 0x1F, SS_BLACKFRAME, "black frame"},
    {IDC_SAMPLE_GRAY_FRAME, L"Static", 0x1F, SS_GRAYFRAME, "grey frame"},
    {IDC_SAMPLE_ETCHED_FRAME, L"Static", 0x1F, SS_ETCHEDFRAME, "etched frame"},
    {IDC_SAMPLE_NAME, L"Edit", 0, 0, "edit"},
    {IDC_SAMPLE_SCROLL, L"ScrollBar", 0, 0, "scroll bar"},
    {IDC_SAMPLE_LIST_VIEW, L"SysListView32", 0, 0, "list view"},
    {IDC_SAMPLE_LIST_BOX, L"ListBox", 0, 0, "list box"},
    {IDC_SAMPLE_COMBO, L"ComboBox", 0, 0, "combo box"},
};

bool ClassRegistered(const wchar_t* name) {
    WNDCLASSW info;
    return ::GetClassInfoW(nullptr, name, &info) != FALSE;
}

// The point is in the control's own client coordinates, which is how the callers get it from
// GetClientRect or ClientCenter.
void ClickItem(HWND dialog, int id, POINT at) {
    present::Click(::GetDlgItem(dialog, id), at);
}

class SampleDialog : public ::testing::Test {
protected:
    void SetUp() override { app.LoadModule(); }
    void TearDown() override {
        // CWnd::FromHandle, used in the scripts, can leave temporary wrapper objects in the
        // framework's maps; they are dropped while the module is still loaded.
        AfxDeleteTempMaps();
        app.FreeModule();
    }
    CHostApp app;
};

TEST_F(SampleDialog, ShowsEveryControlKindTheWindowLayerHas) {
    CSampleDialog dialog;
    present::ModalScripts scripts;
    // The script has to be queued first, because DoModal does not return until something ends the
    // dialog.
    scripts.Then([&](HWND hwnd) {
        for (const Kind& kind : kKinds) {
            EXPECT_TRUE(ClassRegistered(kind.className)) << kind.what;
            HWND control = ::GetDlgItem(hwnd, kind.id);
            ASSERT_NE(control, nullptr) << kind.what;
            EXPECT_TRUE(::IsWindowVisible(control)) << kind.what;
            auto style = static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE));
            // Button kinds are numbers, not separate flags, so the whole field is compared:
            // BS_AUTOCHECKBOX is 3, which shares a bit with BS_DEFPUSHBUTTON, 1. Masking also
            // drops unrelated bits such as WS_TABSTOP.
            EXPECT_EQ(style & kind.typeMask, kind.type) << kind.what;
        }
        // The dialog manager turns Escape into IDCANCEL, which ends the modal loop and becomes
        // DoModal's result.
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(SampleDialog, ControlsTalkToTheFrameworkDialog) {
    CSampleDialog dialog;
    COLORREF swatchCentre = 0;
    DWORD_PTR helpShown = 0;
    CString countAfterArrow, selection;
    present::ModalScripts scripts;
    scripts.Then([&](HWND hwnd) {
        HWND scroll = ::GetDlgItem(hwnd, IDC_SAMPLE_SCROLL);
        RECT r;
        ::GetClientRect(scroll, &r);
        // Three pixels in from the right edge, at half height, lies on the right arrow, so one
        // click is one step: the count goes from 3 to 4.
        ClickItem(hwnd, IDC_SAMPLE_SCROLL, {r.right - 3, r.bottom / 2});
        countAfterArrow = CString(L"");
        CWnd::FromHandle(hwnd)->GetDlgItemText(IDC_SAMPLE_COUNT, countAfterArrow);

        HWND list = ::GetDlgItem(hwnd, IDC_SAMPLE_LIST_VIEW);
        // LVM_GETITEMRECT reads from the left field which part of the item is wanted, then
        // overwrites the structure with the rectangle. Item 1 is the second row, as items count
        // from 0.
        RECT item{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        present::Click(list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        CWnd::FromHandle(hwnd)->GetDlgItemText(IDC_SAMPLE_SELECTION, selection);

        HWND swatch = ::GetDlgItem(hwnd, IDC_SAMPLE_SWATCH);
        gdi::Surface pixels = present::CaptureWindow(swatch);
        // The captured pixel is converted because the expectation is written with RGB, whose
        // COLORREF keeps red in the lowest byte.
        swatchCentre = gdi::ColorrefFromPixel(pixels.At(pixels.width / 2, pixels.height / 2));

        ClickItem(hwnd, IDC_SAMPLE_HELP, present::ClientCenter(::GetDlgItem(hwnd, IDC_SAMPLE_HELP)));
        // The help window opens over the dialog; the user reads it and closes it.
        helpShown = host::HelpWindowContext();
        // Closed only after its context has been read above, and before the script goes on to the
        // dialog's OK button.
        if (HWND help = host::HelpWindow())
            ::DestroyWindow(help);
        ::SetDlgItemTextW(hwnd, IDC_SAMPLE_NAME, L"Received");
        // OK comes last, after the edit has its new text: m_strName is expected to hold that text
        // when DoModal has returned.
        ClickItem(hwnd, IDOK, present::ClientCenter(::GetDlgItem(hwnd, IDOK)));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(countAfterArrow, L"4") << "the right arrow moves the count from 3 through OnHScroll";
    EXPECT_EQ(selection, L"Selected: Paid") << "LVN_ITEMCHANGED reaches ON_NOTIFY";
    EXPECT_EQ(swatchCentre, RGB(40, 110, 200)) << "the owner-drawn button draws through reflection";
    EXPECT_EQ(app.LastHelpContext(), kSampleHelpContext);
    EXPECT_EQ(app.LastHelpCommand(), static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(helpShown, kSampleHelpContext) << "the help window shows the dialog's help";
    EXPECT_EQ(dialog.m_strName, L"Received");
    // The label showed 4 while the dialog was open; this checks that the member behind it ended
    // with the same value.
    EXPECT_EQ(dialog.m_nCount, 4);
}

constexpr int kTourTimeoutMs = 60000;

class SampleScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "dodsample-XXXXXX";
        // mkdtemp writes the generated name over the six X characters, so it needs the string's
        // own writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload taking an error code does not throw for file system errors, so a failed
        // cleanup does not fail the test.
        std::filesystem::remove_all(m_scratch, ignored);
    }
    // Failures are recorded with EXPECT because the ASSERT macros need a function returning void.
    // After a failure the caller still receives a surface, so it has to check the size before
    // relying on it.
    gdi::Surface TourScreenshot(const std::string& name, const std::string& presenter,
                                const ProcessEnv& env) {
        std::string folder = m_scratch + "/" + name;
        std::filesystem::create_directories(folder);
        ProcessResult r = RunProcess({DOD_HOST_PATH, "--tour", folder, "--presenter", presenter}, env,
                                     kTourTimeoutMs, folder);
        EXPECT_TRUE(r.started);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 0) << presenter << " tour failed:\n" << r.err;
        gdi::Surface s;
        std::string error;
        EXPECT_TRUE(present::ReadPng(folder + "/sample.png", s, &error)) << error;
        return s;
    }
    std::string m_scratch;
};

TEST_F(SampleScreenshot, HeadlessAndRealWindowsShowTheSameDialog) {
    gdi::Surface headless =
        TourScreenshot("headless", "headless", ProcessEnv{{}, {"DISPLAY", "WAYLAND_DISPLAY"}});
    // These lower bounds stop the test at a missing or tiny screenshot before any pixels are
    // compared.
    ASSERT_GT(headless.width, 300);
    ASSERT_GT(headless.height, 200);
    present::GoldenResult golden = present::CompareWithGolden(headless, DOD_GOLDEN_DIR "/sample_dialog.png");
    EXPECT_TRUE(golden.matches) << golden.message;
    // Declared in the test body so that the display outlives the second tour, which draws on it.
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << display.Problem();
    gdi::Surface real = TourScreenshot(
        "sdl", "sdl", ProcessEnv{{{"DISPLAY", display.Name()}, {"SDL_VIDEODRIVER", "x11"}}, {}});
    std::optional<present::PixelDifference> d = present::FirstDifference(headless, real);
    // A negative x stands for surfaces of different size, where no pixel position can be named; an
    // empty result means the pictures are equal.
    if (d && d->x < 0)
        ADD_FAILURE() << "sizes differ: " << headless.width << "x" << headless.height << " and " << real.width
                      << "x" << real.height;
    else if (d)
        ADD_FAILURE() << "first difference at (" << d->x << "," << d->y << "): headless " << std::hex
                      << d->expected << ", real windows " << d->actual;
}

} // namespace
