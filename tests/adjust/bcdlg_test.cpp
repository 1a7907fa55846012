// The brightness and contrast dialog driven as a user drives it: scroll bars, typed values and
// their range message, the sample computed for the visible block, and xDoEffect.
#include "adjust/bcdlg.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/gdi/gdi.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/adjust/dialog_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using adjusttest::AdjustDialogTest;
using adjusttest::FirstDifference;

std::vector<std::wstring> g_messages;

int RecordMessage(HWND, LPCWSTR text, LPCWSTR, UINT) {
    g_messages.push_back(text);
    return IDOK;
}

using CProbedBCDlg = adjusttest::CBlockProbe<CBCDlg>;

class BrightContrast : public AdjustDialogTest {
protected:
    void SetUp() override {
        AdjustDialogTest::SetUp();
        g_messages.clear();
        m_previousBox = lcc::SetMessageBoxFunction(&RecordMessage);
    }
    void TearDown() override {
        lcc::SetMessageBoxFunction(m_previousBox);
        AdjustDialogTest::TearDown();
    }
    // Replaces the field's text by typing, as a user who selected it all.
    static void TypeInto(HWND dialog, int id, const wchar_t* text) {
        present::Click(dialog, present::ControlCenter(dialog, id));
        ::SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1);
        present::Type(text);
    }
    static int ThumbOf(HWND dialog, int id) { return ::GetScrollPos(::GetDlgItem(dialog, id), SB_CTL); }
    // A point in the bar's trough just inside its arrow at one end.
    static POINT TroughEnd(HWND dialog, int id, bool right) {
        RECT r{};
        HWND bar = ::GetDlgItem(dialog, id);
        ::GetWindowRect(bar, &r);
        int arrow = r.bottom - r.top;
        POINT p{right ? r.right - arrow - 3 : r.left + arrow + 3, (r.top + r.bottom) / 2};
        ::ScreenToClient(dialog, &p);
        return p;
    }

    lcc::MessageBoxFunction m_previousBox = nullptr;
};

TEST_F(BrightContrast, TroughClicksPageByTwentyAndStopAtTheEnds) {
    CBCDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        struct Step {
            const wchar_t* typed; // NULL: keep the value
            int bar;
            bool right;
            int want;
        } steps[] = {
            {L"90", IDC_BRIGHTNESS_SCROLL, true, 100},    {nullptr, IDC_BRIGHTNESS_SCROLL, true, 100},
            {L"-85", IDC_BRIGHTNESS_SCROLL, false, -100}, {nullptr, IDC_BRIGHTNESS_SCROLL, true, -80},
            {L"10", IDC_CONTRAST_SCROLL, true, 30},       {nullptr, IDC_CONTRAST_SCROLL, false, 10},
        };
        for (const Step& s : steps) {
            int edit = s.bar == IDC_BRIGHTNESS_SCROLL ? IDC_BRIGHTNESS_EDIT : IDC_CONTRAST_EDIT;
            if (s.typed)
                TypeInto(dialog, edit, s.typed);
            present::Click(dialog, TroughEnd(dialog, s.bar, s.right));
            EXPECT_EQ(ThumbOf(dialog, s.bar), s.want) << "after " << (s.typed ? "typing" : "a further click");
            EXPECT_EQ(TextOf(dialog, edit), std::to_wstring(s.want)) << "the field shows the thumb";
        }
        EXPECT_EQ(dlg.m_anBright[3], -80);
        EXPECT_EQ(dlg.m_nBright, -80);
        EXPECT_EQ(dlg.m_anContrast[3], 10);
        Screenshot(dialog, "paged");
        present::Click(dialog, present::ControlCenter(dialog, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nBright, -80);
    EXPECT_EQ(dlg.m_nContrast, 10);
    EXPECT_TRUE(g_messages.empty());
}

// Dragging a thumb: the bar tells its parent each position while tracking and the last one on
// release, as a 16-bit word of the message, so a negative value arrives as a large word.
TEST_F(BrightContrast, DraggedThumbsShowTheirValueAndHandItBack) {
    CBCDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        struct Step {
            int bar;
            UINT code;
            int pos;
        } steps[] = {
            {IDC_BRIGHTNESS_SCROLL, SB_THUMBTRACK, 40},  {IDC_BRIGHTNESS_SCROLL, SB_THUMBPOSITION, 40},
            {IDC_CONTRAST_SCROLL, SB_THUMBTRACK, 35},    {IDC_CONTRAST_SCROLL, SB_THUMBPOSITION, 35},
            {IDC_BRIGHTNESS_SCROLL, SB_THUMBTRACK, -25}, {IDC_BRIGHTNESS_SCROLL, SB_THUMBPOSITION, -25},
        };
        for (const Step& s : steps) {
            HWND bar = ::GetDlgItem(dialog, s.bar);
            ::SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(WORD(s.code), WORD(s.pos)), LPARAM(bar));
            const int edit = s.bar == IDC_BRIGHTNESS_SCROLL ? IDC_BRIGHTNESS_EDIT : IDC_CONTRAST_EDIT;
            EXPECT_EQ(ThumbOf(dialog, s.bar), s.pos) << s.code;
            EXPECT_EQ(TextOf(dialog, edit), std::to_wstring(s.pos)) << s.code;
        }
        present::Click(dialog, present::ControlCenter(dialog, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nBright, -25);
    EXPECT_EQ(dlg.m_anBright[3], -25);
    EXPECT_EQ(dlg.m_nContrast, 35);
    EXPECT_EQ(dlg.m_anContrast[3], 35);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(BrightContrast, TypedValuesFollowTheFieldsRules) {
    CBCDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        struct Step {
            const wchar_t* keys; // typed at the end of what the field holds
            const wchar_t* field;
            int value;
            size_t messages;
        } steps[] = {
            {L"-", L"-", 0, 0},         // a minus sign first: 0, and the sign stays
            {L"5", L"-5", -5, 0},       // then a digit
            {L"\b\b", L"", 0, 0},       // emptied
            {L"15", L"15", 15, 0},      //
            {L"0", L"15", 15, 1},       // 150 is out of range: the message, and 15 comes back
            {L"\b\b12a", L"12", 12, 2}, // not ending in a digit
        };
        present::Click(dialog, present::ControlCenter(dialog, IDC_BRIGHTNESS_EDIT));
        ::SendDlgItemMessageW(dialog, IDC_BRIGHTNESS_EDIT, EM_SETSEL, 0, -1);
        present::Type(L"\b");
        for (const Step& s : steps) {
            ::SendDlgItemMessageW(dialog, IDC_BRIGHTNESS_EDIT, EM_SETSEL, 100, 100);
            present::Type(s.keys);
            EXPECT_EQ(TextOf(dialog, IDC_BRIGHTNESS_EDIT), s.field)
                << "after typing " << CString(s.keys).GetLength();
            EXPECT_EQ(dlg.m_nBright, s.value);
            EXPECT_EQ(dlg.m_anBright[3], s.value);
            EXPECT_EQ(ThumbOf(dialog, IDC_BRIGHTNESS_SCROLL), s.value);
            EXPECT_EQ(g_messages.size(), s.messages);
        }
        ASSERT_FALSE(g_messages.empty());
        EXPECT_EQ(g_messages.back(), L"Please enter a whole number from -100 to 100.");
        DWORD selection = DWORD(::SendDlgItemMessageW(dialog, IDC_BRIGHTNESS_EDIT, EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), 2) << "the restored value is selected";
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(BrightContrast, LeavingAFieldWithOnlyAMinusSignShowsTheValueAgain) {
    CBCDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        TypeInto(dialog, IDC_CONTRAST_EDIT, L"-");
        EXPECT_EQ(TextOf(dialog, IDC_CONTRAST_EDIT), L"-");
        present::PressKey(VK_TAB);
        EXPECT_EQ(TextOf(dialog, IDC_CONTRAST_EDIT), L"0");
        EXPECT_TRUE(g_messages.empty());
        present::PressKey(VK_ESCAPE);
    });
    dlg.DoModal();
}

// The sample, wherever it is scrolled and however it is zoomed, shows exactly the pixels that the
// host's applying the same values to the whole image gives there.
TEST_F(BrightContrast, SampleBlocksEqualTheWholeImageAdjusted) {
    CProbedBCDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        TypeInto(dialog, IDC_BRIGHTNESS_EDIT, L"40");
        TypeInto(dialog, IDC_CONTRAST_EDIT, L"-30");
        PViz whole;
        EXPECT_TRUE(dlg.xDoEffectInto(m_photo.get(), &whole));
        CThumbButton* sample = dlg.m_view.GetButton(IDC_BC_SAMPLE);
        const POINT corners[] = {{0, 0}, {100000, 0}, {0, 100000}, {100000, 100000}, {37, 21}};
        for (int zoom : {1, 2, 3, -2, -3}) {
            for (POINT at : corners) {
                sample->SetZoom(zoom, 0, 0);
                sample->ScrollTo(at.x, at.y, FALSE);
                sample->Invalidate(FALSE);
                present::RunUntilIdle();
                // An image that fits shows the same block wherever it is asked to scroll, and the
                // sample keeps it without asking again.
                PViz* shown = sample->GetDrawImage();
                if (dlg.m_blocks.empty() || !shown) {
                    ADD_FAILURE() << "zoom " << zoom << ": no block shown";
                    continue;
                }
                const RECT& r = dlg.m_blocks.back();
                EXPECT_EQ(shown->GetImageWidth(), r.right - r.left);
                EXPECT_EQ(shown->GetImageHeight(), r.bottom - r.top);
                EXPECT_EQ(FirstDifference(*shown, whole, r.left, r.top), "")
                    << "zoom " << zoom << ", block from (" << r.left << ", " << r.top << ")";
            }
        }
        std::set<std::pair<LONG, LONG>> origins;
        for (const RECT& r : dlg.m_blocks)
            origins.insert({r.left, r.top});
        EXPECT_GE(origins.size(), 4u) << "the blocks covered the corners";
        Screenshot(dialog, "sample");
        present::PressKey(VK_ESCAPE);
    });
    dlg.DoModal();
}

// At a reduction the sample's block is described and its drawing reads the photo through the curve:
// the pixels on screen are those of the block cut out of the whole image adjusted, drawn.
TEST_F(BrightContrast, ReducedSampleShowsTheWholeImageAdjustedThere) {
    CProbedBCDlg dlg(m_photo.get(), nullptr);
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        TypeInto(dialog, IDC_BRIGHTNESS_EDIT, L"-25");
        TypeInto(dialog, IDC_CONTRAST_EDIT, L"45");
        PViz whole;
        EXPECT_TRUE(dlg.xDoEffectInto(m_photo.get(), &whole));
        adjusttest::ExpectReducedSampleShows(dlg.m_view.GetButton(IDC_BC_SAMPLE), dlg.m_blocks, whole, 0);
        present::PressKey(VK_ESCAPE);
    });
    dlg.DoModal();
}

TEST_F(BrightContrast, EffectCopiesTheMasterEntryAndSkipsTheLibraryAtZero) {
    CBCDlg dlg(m_photo.get(), nullptr);
    PViz image(*m_photo);
    HGLOBAL block = image.GetHandle();
    EXPECT_TRUE(dlg.xDoEffect(&image));
    EXPECT_EQ(image.GetHandle(), block) << "both values 0: the image is not touched";

    dlg.m_anBright[0] = 55;
    dlg.m_anBright[3] = 20;
    dlg.m_anContrast[1] = -70;
    dlg.m_anContrast[3] = 10;
    EXPECT_TRUE(dlg.xDoEffect(&image));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dlg.m_anBright[i], 20);
        EXPECT_EQ(dlg.m_anContrast[i], 10);
    }
    PViz expected;
    ASSERT_TRUE(dlg.xDoEffectInto(m_photo.get(), &expected));
    EXPECT_EQ(FirstDifference(image, expected, 0, 0), "");
    EXPECT_NE(FirstDifference(image, *m_photo, 0, 0), "") << "the values change the image";
}

} // namespace
