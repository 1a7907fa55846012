// The font dialog as a user drives it: picking from the lists, typing a size, the effects and the
// colour, the sample, OK and Cancel, the refusals of a typed name or size, and the framework wrapper.
#include "platform/comdlg/font/font_dialog.h"
#include "platform/comdlg/font/fontdialog.h"
#include "platform/present/driver.h"
#include "platform/user/window_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

using namespace comdlg::font;

// Runs the modal font dialog with simulated mouse and keyboard input and checks what comes back in
// CHOOSEFONTW and LOGFONTW. Callbacks queued on m_scripts serve the modal windows in the order
// they open, so they must be queued before the call that blocks on the dialog. A dialog script
// stores or checks what it sees and finally closes its window, which lets the blocked call return
// to the test body.
std::wstring ItemText(HWND dialog, int id) {
    return user::WindowText(::GetDlgItem(dialog, id));
}

std::wstring WindowText(HWND hwnd) {
    return user::WindowText(hwnd);
}

void ClickCentre(HWND dialog, int id) {
    HWND item = ::GetDlgItem(dialog, id);
    present::Click(item, present::ClientCenter(item));
}

// Clicks the list item with that text, scrolling it into view first.
void ClickListItem(HWND dialog, int listId, const wchar_t* text) {
    HWND list = ::GetDlgItem(dialog, listId);
    // WPARAM(-1) starts the search at the top of the list, and a missing text comes back as a
    // negative LB_ERR.
    LRESULT index = ::SendMessageW(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    // A failed ASSERT leaves only this helper; the calling script goes on with its next step.
    ASSERT_GE(index, 0);
    ::SendMessageW(list, LB_SETTOPINDEX, WPARAM(index), 0);
    // The rectangle is read after the scroll because scrolling moves the item within the list's
    // client area.
    RECT r{};
    ::SendMessageW(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    present::Click(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void TypeInto(HWND dialog, int id, const wchar_t* text) {
    HWND box = ::GetDlgItem(dialog, id);
    // The click gives the box the focus that typing needs, and selecting everything makes the new
    // text replace the old.
    ClickCentre(dialog, id);
    ::SendMessageW(box, EM_SETSEL, 0, -1);
    present::Type(text);
}

LOGFONTW Font(const wchar_t* face, LONG height, LONG weight) {
    // Zeroing the whole structure leaves no stray bytes after the face name, which the memcmp
    // checks rely on.
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    wcscpy(lf.lfFaceName, face);
    return lf;
}

class FontDialog : public ::testing::Test {
protected:
    void SetUp() override { m_start = present::ReadCounters(); }
    void TearDown() override {
        // Messages still waiting are handled and the framework's temporary handle wrappers dropped
        // before the counters are compared, so neither passes for a leak.
        present::RunUntilIdle();
        AfxDeleteTempMaps();
        EXPECT_EQ(present::ReadCounters(), m_start);
        // A script still pending means that an expected window never opened; an unscripted one
        // means that an unexpected window did.
        EXPECT_EQ(m_scripts.Pending(), 0u);
        EXPECT_TRUE(m_scripts.Unscripted().empty());
    }
    CHOOSEFONTW Choose(LOGFONTW* lf, COLORREF color, DWORD flags = CF_SCREENFONTS | CF_EFFECTS) {
        CHOOSEFONTW cf{};
        cf.lStructSize = sizeof(cf);
        cf.lpLogFont = lf;
        // Without this flag the dialog would not take its starting choices from *lf.
        cf.Flags = flags | CF_INITTOLOGFONTSTRUCT;
        cf.rgbColors = color;
        return cf;
    }
    present::Counters m_start;
    present::ModalScripts m_scripts;
};

TEST_F(FontDialog, OpensOnTheCallersFontAndReturnsWhatTheUserPicked) {
    LOGFONTW lf = Font(L"DejaVu Sans", -16, FW_BOLD);
    CHOOSEFONTW cf = Choose(&lf, RGB(255, 0, 0));
    std::wstring face, style, size, color;
    LRESULT families = 0;
    m_scripts.Then([&](HWND dialog) {
        face = ItemText(dialog, IDC_FONT_FACE_EDIT);
        style = ItemText(dialog, IDC_FONT_STYLE_EDIT);
        size = ItemText(dialog, IDC_FONT_SIZE_EDIT);
        color = ItemText(dialog, IDC_FONT_COLOR);
        families = ::SendDlgItemMessageW(dialog, IDC_FONT_FACE_LIST, LB_GETCOUNT, 0, 0);
        ClickListItem(dialog, IDC_FONT_STYLE_LIST, L"Italic");
        ClickListItem(dialog, IDC_FONT_SIZE_LIST, L"20");
        EXPECT_EQ(ItemText(dialog, IDC_FONT_SIZE_EDIT), L"20") << "a picked size shows in its box";
        TypeInto(dialog, IDC_FONT_SIZE_EDIT, L"17");
        ClickCentre(dialog, IDC_FONT_UNDERLINE);
        ClickCentre(dialog, IDC_FONT_COLOR);
        // Escape goes to the colour box that the click has just opened, so the dialog itself stays
        // up for the next steps.
        present::PressKey(VK_ESCAPE);
        ::SetFocus(::GetDlgItem(dialog, IDC_FONT_COLOR));
        present::PressKey(VK_DOWN); // the colour after red
        ClickCentre(dialog, IDOK);
    });
    ASSERT_TRUE(ChooseFontW(&cf));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(face, L"DejaVu Sans");
    EXPECT_EQ(style, L"Bold");
    EXPECT_EQ(size, L"12");
    EXPECT_EQ(color, L"Red");
    EXPECT_EQ(families, LRESULT(Families().size()));

    EXPECT_STREQ(lf.lfFaceName, L"DejaVu Sans");
    EXPECT_EQ(lf.lfHeight, -23) << "17 points at 96 dpi";
    // iPointSize counts tenths of a point, so 17 points become 170.
    EXPECT_EQ(cf.iPointSize, 170);
    // Picking Italic in place of Bold must also bring the weight down from the caller's FW_BOLD.
    EXPECT_LT(lf.lfWeight, FW_SEMIBOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfStrikeOut);
    EXPECT_EQ(cf.rgbColors, RGB(0, 255, 0));
    EXPECT_EQ(cf.nFontType & ITALIC_FONTTYPE, ITALIC_FONTTYPE);
}

TEST_F(FontDialog, CancelChangesNothing) {
    LOGFONTW lf = Font(L"DejaVu Serif", -13, FW_NORMAL);
    // The copy is compared byte for byte later, so even a field this test never names would show a
    // change.
    const LOGFONTW before = lf;
    CHOOSEFONTW cf = Choose(&lf, RGB(0, 0, 128));
    m_scripts.Then([&](HWND dialog) {
        ClickListItem(dialog, IDC_FONT_SIZE_LIST, L"36");
        ClickCentre(dialog, IDC_FONT_STRIKEOUT);
        ClickCentre(dialog, IDCANCEL);
    });
    EXPECT_FALSE(ChooseFontW(&cf));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a plain Cancel is no error";
    EXPECT_EQ(std::memcmp(&lf, &before, sizeof(lf)), 0);
    EXPECT_EQ(cf.rgbColors, RGB(0, 0, 128));
}

TEST_F(FontDialog, RefusesATypedNameOrSizeItCannotUse) {
    LOGFONTW lf = Font(L"DejaVu Sans", -16, FW_NORMAL);
    CHOOSEFONTW cf = Choose(&lf, 0);
    std::vector<std::wstring> boxes;
    // The second and third callbacks serve the message boxes. They run nested inside the first
    // one, during its two clicks on OK, so each click returns only after its box has been
    // answered.
    m_scripts
        .Then([&](HWND dialog) {
            TypeInto(dialog, IDC_FONT_FACE_EDIT, L"No Such Family");
            ClickCentre(dialog, IDOK);
            EXPECT_TRUE(::IsWindow(dialog)) << "the dialog stays open";
            // The valid name is put back so that the second OK can fail on the size alone.
            TypeInto(dialog, IDC_FONT_FACE_EDIT, L"DejaVu Sans");
            TypeInto(dialog, IDC_FONT_SIZE_EDIT, L"big");
            ClickCentre(dialog, IDOK);
            ClickCentre(dialog, IDCANCEL);
        })
        .Then([&](HWND box) {
            boxes.push_back(WindowText(box));
            present::PressKey(VK_RETURN);
        })
        .Then([&](HWND box) {
            boxes.push_back(WindowText(box));
            present::PressKey(VK_RETURN);
        });
    EXPECT_FALSE(ChooseFontW(&cf));
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"Font", L"Font"}))
        << "one message for the name, one for the size";
    EXPECT_STREQ(lf.lfFaceName, L"DejaVu Sans");
}

TEST_F(FontDialog, SampleShowsTheChosenColour) {
    LOGFONTW lf = Font(L"DejaVu Sans", -24, FW_BOLD);
    CHOOSEFONTW cf = Choose(&lf, RGB(0, 0, 255));
    int blue = 0, blueAfterChange = 0;
    m_scripts.Then([&](HWND dialog) {
        // The first capture shows the caller's blue before any input. Only pixels of exactly that
        // colour are counted, so blended pixels at the edges of the letters do not add to the
        // total.
        gdi::Surface shot = present::CaptureWindow(::GetDlgItem(dialog, IDC_FONT_SAMPLE));
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                blue += gdi::ColorrefFromPixel(shot.At(x, y)) == RGB(0, 0, 255);
        ::SetFocus(::GetDlgItem(dialog, IDC_FONT_COLOR));
        present::PressKey(VK_UP); // yellow
        // Captured straight after the key press, without running the message loop to idle first.
        shot = present::CaptureWindow(::GetDlgItem(dialog, IDC_FONT_SAMPLE));
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                blueAfterChange += gdi::ColorrefFromPixel(shot.At(x, y)) == RGB(0, 0, 255);
        ClickCentre(dialog, IDCANCEL);
    });
    ChooseFontW(&cf);
    EXPECT_GT(blue, 20) << "the sample text is drawn in the caller's colour";
    EXPECT_EQ(blueAfterChange, 0) << "and repainted at once in the new one";
}

TEST_F(FontDialog, WithoutEffectsHidesThemAndKeepsTheColour) {
    LOGFONTW lf = Font(L"DejaVu Sans", -16, FW_NORMAL);
    CHOOSEFONTW cf = Choose(&lf, RGB(1, 2, 3), CF_SCREENFONTS);
    // Starts true so that the test fails if the script never runs.
    bool colourShown = true;
    m_scripts.Then([&](HWND dialog) {
        colourShown = ::IsWindowVisible(::GetDlgItem(dialog, IDC_FONT_COLOR));
        ClickCentre(dialog, IDOK);
    });
    EXPECT_TRUE(ChooseFontW(&cf));
    EXPECT_FALSE(colourShown);
    // RGB(1, 2, 3) must survive OK exactly, even though the user had no colour control to see or
    // change it.
    EXPECT_EQ(cf.rgbColors, RGB(1, 2, 3));
}

TEST_F(FontDialog, RefusesABadStructure) {
    LOGFONTW lf{};
    CHOOSEFONTW cf = Choose(&lf, 0);
    // No script is queued in this test, so both calls have to fail before a window opens.
    cf.lStructSize = 12;
    EXPECT_FALSE(ChooseFontW(&cf));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
    // With the size valid again, the null lpLogFont is the only thing left to refuse.
    cf.lStructSize = sizeof(cf);
    cf.lpLogFont = nullptr;
    EXPECT_FALSE(ChooseFontW(&cf));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));
}

TEST_F(FontDialog, FrameworkWrapperRoundTripsAnUnchangedFontAndAColourOutsideTheSixteen) {
    // A height of -21 is 15.75 points and shows as 16; 16 points convert back to 21.33 pixels, so
    // -21 survives the round trip and GetSize gives 160.
    LOGFONTW lf = Font(L"DejaVu Sans Mono", -21, FW_NORMAL);
    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS, nullptr, nullptr);
    // Set on the wrapper's own structure before DoModal, which hands the colour to the dialog.
    dialog.m_cf.rgbColors = RGB(10, 120, 200);
    std::wstring colour;
    m_scripts.Then([&](HWND hwnd) {
        colour = ItemText(hwnd, IDC_FONT_COLOR);
        // Return presses the default button, OK, without any field having been touched.
        present::PressKey(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(colour, L"Custom");
    LOGFONTW chosen;
    dialog.GetCurrentFont(&chosen);
    EXPECT_STREQ(chosen.lfFaceName, L"DejaVu Sans Mono");
    EXPECT_EQ(chosen.lfHeight, -21);
    EXPECT_EQ(dialog.GetSize(), 160);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 120, 200));
    EXPECT_FALSE(dialog.IsBold());
}

TEST_F(FontDialog, FrameworkWrapperCancelKeepsItsFont) {
    LOGFONTW lf = Font(L"DejaVu Sans", -16, FW_BOLD);
    CFontDialog dialog(&lf);
    m_scripts.Then([&](HWND) { present::PressKey(VK_ESCAPE); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    LOGFONTW kept;
    dialog.GetCurrentFont(&kept);
    // After Cancel the wrapper must still report the font it was built with, down to the last
    // byte.
    EXPECT_EQ(std::memcmp(&kept, &lf, sizeof(lf)), 0);
}

} // namespace
