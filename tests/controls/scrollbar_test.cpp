// Scroll bars driven with the mouse and keys: the WM_HSCROLL codes and positions of every part,
// auto-repeat on the clock, trough paging that stops under the pointer, thumb dragging, and the
// values and layout behind them.
#include "platform/user/controls/scrollbar_model.h"
#include "tests/controls/control_fixture.h"

namespace controlstest {
namespace {

using user::controls::LayOut;
using user::controls::PosFromThumbStart;
using user::controls::ScrollValues;

// Drives a real scroll bar window with simulated input and compares the notifications its parent
// receives, in order, with an expected list. The fixture records the messages as events, and these
// are reduced to code and position pairs that compare and print as values. Input and clock steps
// take effect when the message loop is run until idle, so each step is followed by such a run
// before anything is checked. The bar reports but does not move itself, so a test that needs
// movement installs a handler acting for the parent. The layout functions supply the expected
// thumb pixels and are also checked alone, without a window.
struct Scroll {
    UINT code;
    int pos;
    bool operator==(const Scroll&) const = default;
};

void PrintTo(const Scroll& s, std::ostream* os) {
    *os << "{code " << s.code << ", pos " << s.pos << "}";
}

class ScrollBarTest : public ControlTest {
protected:
    static constexpr int kWidth = 200, kHeight = 17;
    HWND MakeBar(DWORD style = SBS_HORZ) {
        // SBS_HORZ is zero, so only the SBS_VERT bit can tell the two directions apart. A vertical
        // bar swaps the sides: kWidth stays the length and kHeight the breadth.
        RECT r = style & SBS_VERT ? RECT{10, 10, 10 + kHeight, 10 + kWidth}
                                  : RECT{10, 10, 10 + kWidth, 10 + kHeight};
        HWND bar = Make(WC_SCROLLBAR, L"", style, r, 2311);
        // The minimum goes in wParam and the maximum in lParam. The range straddles zero, so the
        // starting position 0 puts the thumb mid-trough and negative positions get exercised too.
        SendMessageW(bar, SBM_SETRANGE, WPARAM(-100), 100);
        // Drops whatever creation and setup sent, so a test sees only the messages its own input
        // causes.
        ClearEvents();
        return bar;
    }
    // The parent moves the bar as the brightness dialog does: lines of 1, pages of 20, thumb drags.
    void ParentFollows(HWND bar) {
        // The handler keeps a copy of the bar's handle and acts on WM_HSCROLL alone, so it does
        // not move a vertical bar.
        onEvent = [bar](const Event& e) {
            if (e.msg != WM_HSCROLL)
                return;
            int pos = int(SendMessageW(bar, SBM_GETPOS, 0, 0));
            // Codes without a case, such as SB_ENDSCROLL, set the current position again and so
            // change nothing.
            int next = pos;
            switch (e.code) {
            case SB_LINELEFT:
                next = pos - 1;
                break;
            case SB_LINERIGHT:
                next = pos + 1;
                break;
            case SB_PAGELEFT:
                next = pos - 20;
                break;
            case SB_PAGERIGHT:
                next = pos + 20;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                next = e.pos;
                break;
            }
            // The new position may lie outside the range, as 100 + 20 does; the bar clamps it.
            SendMessageW(bar, SBM_SETPOS, WPARAM(next), TRUE);
        };
    }
    // Filters by one message, so a test can also show that the other direction's message was not
    // sent.
    std::vector<Scroll> Scrolls(HWND bar, UINT msg = WM_HSCROLL) {
        std::vector<Scroll> out;
        for (const Event& e : events)
            if (e.msg == msg) {
                EXPECT_EQ(e.from, bar) << "lParam is the bar";
                // Only the two thumb codes carry a position. For the others it is recorded as 0,
                // so expected lists can write {code, 0} wherever the bar stands.
                out.push_back({e.code, (e.code == SB_THUMBTRACK || e.code == SB_THUMBPOSITION) ? e.pos : 0});
            }
        return out;
    }
    POINT ScreenOf(HWND bar, int x, int y) {
        POINT p{x, y};
        ClientToScreen(bar, &p);
        return p;
    }
};

TEST_F(ScrollBarTest, EachPartSendsItsCodeAndTheBarKeepsItsPosition) {
    HWND bar = MakeBar();
    SendMessageW(bar, SBM_SETPOS, 0, TRUE);
    // The arrows cover 0 to 17 and 183 to 200. At position 0 the 17 pixel thumb starts about 74
    // pixels into the trough, near x 91, so 30 falls in the trough before it and 170 in the trough
    // after it.
    const struct {
        int x;
        UINT code;
    } cases[] = {
        {4, SB_LINELEFT}, {kWidth - 4, SB_LINERIGHT}, {30, SB_PAGELEFT}, {kWidth - 30, SB_PAGERIGHT}};
    for (auto c : cases) {
        ClearEvents();
        present::Click(bar, POINT{c.x, 8});
        EXPECT_EQ(Scrolls(bar), (std::vector<Scroll>{{c.code, 0}, {SB_ENDSCROLL, 0}})) << "x " << c.x;
        EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 0) << "only the parent moves the bar";
    }
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsOnTheClock) {
    HWND bar = MakeBar();
    POINT arrow = ScreenOf(bar, kWidth - 4, 8);
    user::InputMouseMove(arrow);
    user::InputMouseButton(user::MouseButton::Left, true, arrow);
    present::RunUntilIdle();
    EXPECT_EQ(Scrolls(bar).size(), 1u);
    // The press itself sent the first message. The second is due 400 ms later and the third 100 ms
    // after that, so stopping at 399 pins the first delay to the millisecond.
    user::AdvanceVirtualClock(399);
    present::RunUntilIdle();
    EXPECT_EQ(Scrolls(bar).size(), 1u) << "no repeat before the first delay";
    user::AdvanceVirtualClock(1);
    present::RunUntilIdle();
    user::AdvanceVirtualClock(100);
    present::RunUntilIdle();
    EXPECT_EQ(Scrolls(bar).size(), 3u);
    // y 60 is well below the 17 pixel high bar, while the button stays down.
    user::InputMouseMove(ScreenOf(bar, kWidth / 2, 60)); // off the arrow: repeats pause
    present::RunUntilIdle();
    // At 100 ms a repeat this would add three messages if the arrow were still repeating.
    user::AdvanceVirtualClock(300);
    present::RunUntilIdle();
    EXPECT_EQ(Scrolls(bar).size(), 3u);
    // Released away from the bar, the button must still produce SB_ENDSCROLL, and the capture must
    // be given up.
    user::InputMouseButton(user::MouseButton::Left, false, ScreenOf(bar, kWidth / 2, 60));
    present::RunUntilIdle();
    EXPECT_EQ(Scrolls(bar), (std::vector<Scroll>{
                                {SB_LINERIGHT, 0}, {SB_LINERIGHT, 0}, {SB_LINERIGHT, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, TroughPagingStopsWhenTheThumbReachesThePointer) {
    HWND bar = MakeBar();
    ParentFollows(bar);
    // Starts with the thumb at the far left, so that it needs several pages to reach the pointer.
    SendMessageW(bar, SBM_SETPOS, WPARAM(-100), TRUE);
    POINT trough = ScreenOf(bar, 140, 8);
    user::InputMouseMove(trough);
    user::InputMouseButton(user::MouseButton::Left, true, trough);
    present::RunUntilIdle();
    // A page of 20 moves the thumb 149 * 20 / 200 = 14.9 pixels. Position 40 ends it near 138,
    // short of 140, and position 60 spans about 136 to 153, so paging stops after eight pages. Ten
    // would reach the maximum, so twenty waits leave ample time to overshoot.
    for (int i = 0; i < 20; ++i) {
        user::AdvanceVirtualClock(400);
        present::RunUntilIdle();
    }
    user::InputMouseButton(user::MouseButton::Left, false, trough);
    present::RunUntilIdle();
    int pos = int(SendMessageW(bar, SBM_GETPOS, 0, 0));
    ScrollValues v{-100, 100, 0, pos};
    auto layout = LayOut(v, kWidth, kHeight, pos);
    EXPECT_LE(layout.thumbStart, 140) << "pos " << pos;
    // The slack is one page in pixels: 20 * 149 / 200 is 14 in whole numbers, so the thumb's end
    // must lie beyond 126.
    EXPECT_GT(layout.thumbStart + layout.thumb, 140 - 20 * (kWidth - 2 * kHeight - layout.thumb) / 200)
        << "paged up to the pointer, pos " << pos;
    EXPECT_LT(pos, 100) << "did not page past the pointer";
    EXPECT_EQ(Scrolls(bar).back(), (Scroll{SB_ENDSCROLL, 0}));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    HWND bar = MakeBar();
    auto layout = LayOut(ScrollValues{-100, 100, 0, 0}, kWidth, kHeight, 0);
    // Taken from the layout, so the press lands on the thumb and not in the trough, where it would
    // page.
    int grab = layout.thumbStart + layout.thumb / 2;
    // The thumb has about 75 pixels left to travel and the pointer goes about 140, so the drag
    // runs well into the clamped part.
    present::Drag(bar, POINT{grab, 8}, POINT{kWidth + 40, 8}, 4);
    std::vector<Scroll> got = Scrolls(bar);
    // The indexing from the end below needs at least one track message before the final two.
    ASSERT_GE(got.size(), 3u);
    // Covers the track messages only, leaving out the closing SB_THUMBPOSITION and SB_ENDSCROLL.
    // The strict increase also means that moves beyond the end, which stay at 100, send no
    // repeated track.
    for (size_t i = 0; i + 2 < got.size(); ++i) {
        EXPECT_EQ(got[i].code, UINT(SB_THUMBTRACK));
        if (i > 0) {
            EXPECT_GT(got[i].pos, got[i - 1].pos) << "each track is a new position";
        }
    }
    EXPECT_EQ(got[got.size() - 3].pos, 100) << "dragged past the end stops at the maximum";
    EXPECT_EQ(got[got.size() - 2], (Scroll{SB_THUMBPOSITION, 100}));
    EXPECT_EQ(got.back(), (Scroll{SB_ENDSCROLL, 0}));
    // No parent handler is installed here, so the position is still 0 and the same grab point
    // serves the second drag.
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 0);

    ClearEvents();
    // WM_HSCROLL carries the position in 16 bits, so -100 travels as 0xFF9C and has to be read
    // back as signed.
    present::Drag(bar, POINT{grab, 8}, POINT{-50, 8}, 2);
    EXPECT_EQ(Scrolls(bar)[Scrolls(bar).size() - 2], (Scroll{SB_THUMBPOSITION, -100}))
        << "negative positions";
}

// The story: the trough was painted with the scroll bar colour, which in the classic scheme is the
// face colour itself, so a bar looked like two arrows and a loose square. Its system brush stands for
// the dither of the face and highlight colours; a brush the parent answers is used as it is.
TEST_F(ScrollBarTest, TroughIsTheClassicDitherUnlessTheParentAnswersABrush) {
    HWND bar = MakeBar();
    // Moves the thumb to the left end, about 17 to 34, so x 160 is bare trough, clear of the right
    // arrow at 183.
    SendMessageW(bar, SBM_SETPOS, WPARAM(-100), TRUE);
    present::RunUntilIdle();
    const int x = kWidth - 40, y = kHeight / 2;
    const COLORREF face = Sys(COLOR_3DFACE), light = Sys(COLOR_3DHILIGHT);
    const COLORREF here = PixelAt(bar, x, y), right = PixelAt(bar, x + 1, y), below = PixelAt(bar, x, y + 1);
    // Either phase of the pattern is accepted; only the alternation matters.
    EXPECT_TRUE((here == face && right == light) || (here == light && right == face))
        << std::hex << here << " beside " << right;
    // Together with the check above, this rules out vertical stripes, where the pixel below would
    // equal the one here.
    EXPECT_EQ(below, right) << "a chequerboard";

    HBRUSH own = CreateSolidBrush(RGB(200, 0, 0));
    parentHandler = [own](UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CTLCOLORSCROLLBAR)
            return reinterpret_cast<LRESULT>(own);
        // An empty answer leaves the other messages to their usual handling.
        return std::nullopt;
    };
    InvalidateRect(bar, nullptr, FALSE);
    present::RunUntilIdle();
    EXPECT_EQ(PixelAt(bar, x, y), RGB(200, 0, 0));
    // Two neighbours are read because a dither could match the colour at one of them.
    EXPECT_EQ(PixelAt(bar, x + 1, y), RGB(200, 0, 0));
    // The handler goes before the brush is deleted, so no later paint can be answered with a dead
    // handle.
    parentHandler = nullptr;
    DeleteObject(own);
}

// A focused bar shows its focus as the classic one does: its thumb is inverted at once and then
// blinks on the clock; without the focus it is plain and stays so.
TEST_F(ScrollBarTest, AFocusedBarBlinksItsThumb) {
    HWND bar = MakeBar(SBS_HORZ | WS_TABSTOP);
    InvalidateRect(bar, nullptr, FALSE); // the range was set without a redraw
    present::RunUntilIdle();
    const auto layout = LayOut(ScrollValues{-100, 100, 0, 0}, kWidth, kHeight, 0);
    const POINT middle{layout.thumbStart + layout.thumb / 2, kHeight / 2};
    // The exclusive or flips all three channels: 0xC0C0C0 would become 0x3F3F3F.
    const COLORREF plain = Sys(COLOR_3DFACE), inverted = plain ^ 0xFFFFFF;
    EXPECT_EQ(PixelAt(bar, middle.x, middle.y), plain) << "unfocused";
    SetFocus(bar);
    present::RunUntilIdle();
    EXPECT_EQ(PixelAt(bar, middle.x, middle.y), inverted) << "focused";
    // Focus starts the thumb inverted, so the first 530 ms step must bring it back to plain.
    const COLORREF expected[] = {plain, inverted, plain};
    for (COLORREF want : expected) {
        user::AdvanceVirtualClock(530);
        present::RunUntilIdle();
        EXPECT_EQ(PixelAt(bar, middle.x, middle.y), want);
    }
    SetFocus(parent);
    present::RunUntilIdle();
    EXPECT_EQ(PixelAt(bar, middle.x, middle.y), plain) << "the focus left";
    // The loop ended on a plain phase, so the next flip would show inverted here if the blinking
    // went on.
    user::AdvanceVirtualClock(530);
    present::RunUntilIdle();
    EXPECT_EQ(PixelAt(bar, middle.x, middle.y), plain) << "and the blinking with it";
}

TEST_F(ScrollBarTest, KeysSendLinePageAndEndCodes) {
    HWND bar = MakeBar();
    // Keys go to the focused window, so without this the bar would hear none of them.
    SetFocus(bar);
    const std::pair<UINT, UINT> keys[] = {{VK_LEFT, SB_LINELEFT},  {VK_RIGHT, SB_LINERIGHT},
                                          {VK_PRIOR, SB_PAGELEFT}, {VK_NEXT, SB_PAGERIGHT},
                                          {VK_HOME, SB_LEFT},      {VK_END, SB_RIGHT}};
    for (auto [key, code] : keys) {
        ClearEvents();
        present::PressKey(key);
        EXPECT_EQ(Scrolls(bar), (std::vector<Scroll>{{code, 0}, {SB_ENDSCROLL, 0}})) << "key " << key;
    }
}

TEST_F(ScrollBarTest, VerticalBarsSendVScroll) {
    HWND bar = MakeBar(SBS_VERT);
    // For this bar kWidth is the height, so y 196 lies in the bottom arrow.
    present::Click(bar, POINT{8, kWidth - 4});
    // SB_LINEDOWN and SB_LINERIGHT have the same value; the message alone tells the direction.
    EXPECT_EQ(Scrolls(bar, WM_VSCROLL), (std::vector<Scroll>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_TRUE(Scrolls(bar, WM_HSCROLL).empty());
}

TEST_F(ScrollBarTest, ValuesAreClampedToTheRangeAndPage) {
    HWND bar = MakeBar();
    EXPECT_EQ(SendMessageW(bar, SBM_SETPOS, 150, FALSE), 0) << "returns the old position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -150, TRUE), 100);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -100);
    int min = 0, max = 0;
    ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &min, &max));
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(-100, 100));

    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 30, 90, 0};
    // The last position that still fills the page is 99 - 30 + 1 = 70, so the requested 90 is cut
    // to 70, and the call returns the position actually set.
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 70) << "the page keeps the position at max - page + 1";
    SCROLLINFO back{sizeof back, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &back));
    EXPECT_EQ(back.nMin, 0);
    EXPECT_EQ(back.nMax, 99);
    EXPECT_EQ(back.nPage, 30u);
    EXPECT_EQ(back.nPos, 70);
    // The mask names the page alone, so the zero range and position in the structure are ignored.
    // With no page the limit becomes the maximum itself, which is why 70 lands on 10 below.
    SCROLLINFO noPage{sizeof noPage, SIF_PAGE, 0, 0, 0, 0, 0};
    SetScrollInfo(bar, SB_CTL, &noPage, FALSE);
    SendMessageW(bar, SBM_SETRANGEREDRAW, 0, 10);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10) << "a narrower range pulls the position in";

    HWND plain = parent;
    EXPECT_FALSE(GetScrollInfo(plain, SB_HORZ, &back)) << "nothing set yet";
    SetScrollRange(plain, SB_VERT, 0, 10, FALSE);
    SetScrollPos(plain, SB_VERT, 4, FALSE);
    EXPECT_EQ(GetScrollPos(plain, SB_VERT), 4) << "a window's own bar keeps its values";
}

TEST(ScrollLayout, ThumbIsProportionalToThePageAndSpansTheTrough) {
    const int length = 200, breadth = 17, trough = length - 2 * breadth;
    // A page of 50 out of 100 positions takes half of the 166 pixel trough, 83.
    auto half = LayOut(ScrollValues{0, 99, 50, 0}, length, breadth, 0);
    EXPECT_EQ(half.thumb, trough / 2);
    EXPECT_EQ(half.thumbStart, breadth);
    // 50 is the last position, 99 - 50 + 1, so the thumb runs from 100 to 183, where the far arrow
    // begins.
    auto end = LayOut(ScrollValues{0, 99, 50, 50}, length, breadth, 50);
    EXPECT_EQ(end.thumbStart + end.thumb, length - breadth)
        << "at the last position the thumb ends the trough";
    // The proportional length would be 166 / 100001, less than a pixel, so the minimum applies.
    auto tiny = LayOut(ScrollValues{0, 100000, 1, 0}, length, breadth, 0);
    EXPECT_EQ(tiny.thumb, 8) << "a minimum length";
    auto noPage = LayOut(ScrollValues{-100, 100, 0, 0}, length, breadth, 0);
    EXPECT_EQ(noPage.thumb, breadth) << "without a page the thumb is square";
    auto none = LayOut(ScrollValues{0, 0, 0, 0}, length, breadth, 0);
    EXPECT_EQ(none.thumb, 0) << "nothing to scroll";
    // The range 0 to 9 has ten positions and the page covers all ten.
    auto full = LayOut(ScrollValues{0, 9, 10, 0}, length, breadth, 0);
    EXPECT_EQ(full.thumb, 0) << "the page shows everything";
    ScrollValues v{-50, 50, 0, 0}; // fewer positions than pixels of travel
    // 100 steps share 149 pixels, so each position has a thumb start of its own. Position -17 is
    // step 33, about 49 pixels along; 49 reads back as 32.9 steps and has to come out as 33, so
    // plain truncation would fail.
    for (int pos : {-50, -17, 0, 33, 50}) {
        auto l = LayOut(v, length, breadth, pos);
        EXPECT_EQ(PosFromThumbStart(v, l, l.thumbStart), pos) << "thumb start maps back to its position";
    }
}

} // namespace
} // namespace controlstest
