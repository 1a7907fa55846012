// Editing placed stamps as a user does, through the real input path: a click selects a stamp and
// shows its tracker, a drag moves it, its handles size it, Delete removes it, Ctrl+Z and Ctrl+Y and
// the Edit menu take each change back and make it again; stamps show only within the sheet.
#include "app/base/commands.h"
#include "app/base/menu_bar.h"
#include "app/menus/page_menus.h"
#include "app/page/page_layout.h"
#include "tests/app/host_fixture.h"

#include <functional>

namespace {

using apptest::HostWindow;
using host::CPageDocument;

class PageEditing : public HostWindow {
protected:
    // Places the first installed image stamp a fifth into the sheet and selects nothing.
    void SetUp() override {
        HostWindow::SetUp();
        m_stamp = PlaceStamp(0, OnSheet(2, 2));
        ASSERT_NE(m_stamp, nullptr);
        m_placedAt = m_stamp->GetPos();
        m_shownAt = Shown(m_placedAt);
        ASSERT_GT(m_shownAt.Width(), 20);
        ClickBlankSheet();
    }
    void ClickBlankSheet() {
        present::Click(m_page, OnSheet(8, 9));
        present::RunUntilIdle();
    }
    bool MenuItemEnabled(UINT id) {
        host::UpdatePageMenus(m_main, m_page);
        HMENU edit = host::FindBarPopup(m_main, L"&Edit");
        return edit && (GetMenuState(edit, id, MF_BYCOMMAND) & MF_GRAYED) == 0;
    }
    // Where the stamp moved on the screen since it was placed, within a pixel of rounding.
    void ExpectShownAt(const CRect& expected) {
        const CRect shown = Shown(m_stamp->GetPos());
        for (auto [got, wanted] : {std::pair{shown.left, expected.left},
                                   {shown.top, expected.top},
                                   {shown.right, expected.right},
                                   {shown.bottom, expected.bottom}})
            EXPECT_LE(std::abs(got - wanted), 1)
                << "shown at " << shown.left << "," << shown.top << "-" << shown.right << "," << shown.bottom;
    }
    CUAO* m_stamp = nullptr;
    CRect m_placedAt; // sheet units
    CRect m_shownAt;  // the view's pixels
};

TEST_F(PageEditing, AClickSelectsTheStampAndShowsItsTracker) {
    EXPECT_EQ(m_doc->Selected(), CPageDocument::kNone);
    gdi::Surface before = present::CaptureWindow(m_page);
    present::Click(m_page, Centre(m_shownAt));
    EXPECT_EQ(m_doc->Selected(), 0u);
    gdi::Surface after = present::CaptureWindow(m_page);
    // The tracker's frame runs along the stamp's edges; the stamp itself did not move.
    int changedOnEdge = 0;
    for (int y = m_shownAt.top; y < m_shownAt.bottom; ++y)
        changedOnEdge += before.At(m_shownAt.left, y) != after.At(m_shownAt.left, y);
    EXPECT_GT(changedOnEdge, m_shownAt.Height() / 2);
    EXPECT_EQ(m_stamp->GetPos(), m_placedAt);
    EXPECT_FALSE(m_doc->History().CanRedo());
    EXPECT_EQ(m_doc->History().UndoCount(), 1u); // selecting is not a change
    ClickBlankSheet();
    EXPECT_EQ(m_doc->Selected(), CPageDocument::kNone);
}

TEST_F(PageEditing, ADragMovesTheStampAndCtrlZAndCtrlYTakeItBackAndAgain) {
    const POINT from = Centre(m_shownAt);
    present::Drag(m_page, from, {from.x + 40, from.y + 30});
    present::RunUntilIdle();
    CRect shownMoved = m_shownAt;
    shownMoved.OffsetRect(40, 30);
    ExpectShownAt(shownMoved);
    const CRect moved = m_stamp->GetPos();
    EXPECT_EQ(moved.Size(), m_placedAt.Size());
    PressWithControl('Z');
    EXPECT_EQ(m_stamp->GetPos(), m_placedAt);
    PressWithControl('Y');
    EXPECT_EQ(m_stamp->GetPos(), moved);
    // Two undos: the move, then the placing itself.
    PressWithControl('Z');
    PressWithControl('Z');
    EXPECT_EQ(m_doc->StampCount(), 0u);
    PressWithControl('Y');
    EXPECT_EQ(m_doc->StampCount(), 1u);
    EXPECT_EQ(m_doc->Stamp(0)->GetPos(), m_placedAt);
}

TEST_F(PageEditing, TheCornerHandleSizesTheImageStamp) {
    present::Click(m_page, Centre(m_shownAt));
    // The handle sits inside the bottom-right corner.
    const POINT handle{m_shownAt.right - 2, m_shownAt.bottom - 2};
    present::Drag(m_page, handle, {handle.x + 30, handle.y + 20});
    present::RunUntilIdle();
    EXPECT_EQ(m_stamp->GetPos().TopLeft(), m_placedAt.TopLeft());
    ExpectShownAt(CRect(m_shownAt.left, m_shownAt.top, m_shownAt.right + 30, m_shownAt.bottom + 20));
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_UNDO, 0);
    EXPECT_EQ(m_stamp->GetPos(), m_placedAt);
}

TEST_F(PageEditing, TheCursorShowsWhatAPressOnTheTrackerWouldDo) {
    present::Click(m_page, Centre(m_shownAt));
    struct Case {
        POINT at;
        LPCWSTR cursor;
    } cases[] = {
        {{m_shownAt.right - 2, m_shownAt.bottom - 2}, IDC_SIZENWSE},
        {{m_shownAt.right - 2, m_shownAt.top + 1}, IDC_SIZENESW},
        {Centre(m_shownAt), IDC_SIZEALL},
        {OnSheet(8, 9), IDC_CROSS}, // off the tracker: the page's own cursor
    };
    for (const Case& c : cases) {
        present::MoveMouse(m_page, c.at);
        EXPECT_EQ(m_headless.Presenter().Cursor(), LoadCursorW(nullptr, c.cursor)) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PageEditing, EscapeDuringADragPutsTheStampBack) {
    const POINT from = Centre(m_shownAt);
    present::MoveMouse(m_page, from);
    user::InputMouseButton(user::MouseButton::Left, true, [&] {
        POINT p = from;
        ClientToScreen(m_page, &p);
        return p;
    }());
    present::RunUntilIdle();
    present::MoveMouse(m_page, {from.x + 50, from.y});
    EXPECT_NE(m_stamp->GetPos(), m_placedAt); // it follows the mouse
    present::PressKey(VK_ESCAPE);
    EXPECT_EQ(m_stamp->GetPos(), m_placedAt);
    present::MoveMouse(m_page, {from.x + 80, from.y});
    EXPECT_EQ(m_stamp->GetPos(), m_placedAt);
    EXPECT_EQ(m_doc->History().UndoCount(), 1u);
}

TEST_F(PageEditing, DeleteRemovesTheSelectedStampAndTheEditMenuFollows) {
    EXPECT_FALSE(MenuItemEnabled(host::ID_PAGE_DELETE));
    EXPECT_TRUE(MenuItemEnabled(host::ID_PAGE_UNDO));
    EXPECT_FALSE(MenuItemEnabled(host::ID_PAGE_REDO));
    present::PressKey(VK_DELETE); // nothing selected: nothing goes
    EXPECT_EQ(m_doc->StampCount(), 1u);
    present::Click(m_page, Centre(m_shownAt));
    EXPECT_TRUE(MenuItemEnabled(host::ID_PAGE_DELETE));
    present::PressKey(VK_DELETE);
    present::RunUntilIdle();
    EXPECT_EQ(m_doc->StampCount(), 0u);
    EXPECT_TRUE(MenuItemEnabled(host::ID_PAGE_UNDO));
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_UNDO, 0);
    ASSERT_EQ(m_doc->StampCount(), 1u);
    EXPECT_EQ(m_doc->Stamp(0), m_stamp);
    EXPECT_TRUE(MenuItemEnabled(host::ID_PAGE_REDO));
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_REDO, 0);
    EXPECT_EQ(m_doc->StampCount(), 0u);
}

// A chosen stamp could only be placed with the mouse, and a placed one only moved with it.
TEST_F(PageEditing, EnterPlacesTheChosenStampAtTheMarkAndTheArrowsMoveTheSelectedOne) {
    POINT mark{};
    ASSERT_TRUE(host::PageInsertionPoint(m_page, &mark)); // where SetUp's last click left it
    present::PressKey(VK_RETURN);                         // nothing chosen: nothing placed
    EXPECT_EQ(m_doc->StampCount(), 1u);
    SendMessageW(m_main, WM_COMMAND, host::kStampMenuBase + 1, 0);
    ASSERT_TRUE(host::HasPendingStamp(m_page));
    present::PressKey(VK_RETURN);
    ASSERT_EQ(m_doc->StampCount(), 2u);
    EXPECT_FALSE(host::HasPendingStamp(m_page));
    m_stamp = m_doc->Stamp(1);
    EXPECT_EQ(Shown(m_stamp->GetPos()).TopLeft(), CPoint(mark)) << "at the mark";
    EXPECT_EQ(m_doc->Selected(), 1u);

    struct Case {
        UINT key;
        bool shift;
        int dx, dy; // sheet units
    } cases[] = {
        {VK_RIGHT, false, 1, 0}, {VK_LEFT, false, -1, 0}, {VK_DOWN, false, 0, 1}, {VK_UP, false, 0, -1},
        {VK_RIGHT, true, 10, 0}, {VK_LEFT, true, -10, 0}, {VK_DOWN, true, 0, 10}, {VK_UP, true, 0, -10},
    };
    for (const Case& c : cases) {
        const CRect before = m_stamp->GetPos();
        if (c.shift)
            present::KeyDown(VK_SHIFT);
        present::PressKey(c.key);
        if (c.shift)
            present::KeyUp(VK_SHIFT);
        CRect expected = before;
        expected.OffsetRect(c.dx, c.dy);
        EXPECT_EQ(m_stamp->GetPos(), expected) << c.key << (c.shift ? " with Shift" : "");
        PressWithControl('Z'); // each move is a change of its own
        EXPECT_EQ(m_stamp->GetPos(), before) << c.key;
    }
    present::Click(m_page, OnSheet(1, 7)); // bare sheet, away from both stamps
    ASSERT_EQ(m_doc->Selected(), CPageDocument::kNone);
    const CRect resting = m_stamp->GetPos();
    present::PressKey(VK_RIGHT); // nothing selected: nothing moves
    EXPECT_EQ(m_stamp->GetPos(), resting);
    EXPECT_EQ(m_doc->Stamp(0)->GetPos(), m_placedAt);
}

// The sheet grows and re-centres with the window; placed stamps and the insertion mark used to keep
// their window pixels and slide across it.
TEST_F(PageEditing, ResizingAndMaximisingNeverMoveAStampOnTheSheet) {
    POINT mark{};
    ASSERT_TRUE(host::PageInsertionPoint(m_page, &mark));
    const RECT firstSheet = host::PageSheetRect(m_page);
    // Where a point lies across the sheet, in thousandths of its width and height.
    auto across = [](const RECT& sheet, POINT p) {
        return POINT{(p.x - sheet.left) * 1000 / (sheet.right - sheet.left),
                     (p.y - sheet.top) * 1000 / (sheet.bottom - sheet.top)};
    };
    const POINT stampAcross = across(firstSheet, m_shownAt.TopLeft());
    const POINT markAcross = across(firstSheet, mark);
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"grown", [&] { MoveWindow(m_main, 40, 40, 1000, 900, TRUE); }},
        {"maximised", [&] { ShowWindow(m_main, SW_MAXIMIZE); }},
        {"restored", [&] { ShowWindow(m_main, SW_RESTORE); }},
        {"shrunk", [&] { MoveWindow(m_main, 40, 40, 420, 380, TRUE); }},
    };
    for (const Step& step : steps) {
        step.act();
        present::RunUntilIdle();
        const RECT sheet = host::PageSheetRect(m_page);
        const int wide = sheet.right - sheet.left;
        ASSERT_GT(wide, 0) << step.what;
        EXPECT_EQ(m_stamp->GetPos(), m_placedAt) << step.what;
        const CRect shown = Shown(m_stamp->GetPos());
        // Within a pixel of the first sheet's rounding, scaled to this sheet.
        const int slack = 1 + wide / (firstSheet.right - firstSheet.left) + wide / 1000;
        const POINT now = across(sheet, shown.TopLeft());
        EXPECT_NEAR(now.x, stampAcross.x, slack * 1000 / wide + 1) << step.what;
        EXPECT_NEAR(now.y, stampAcross.y, slack * 1000 / wide + 1) << step.what;
        ASSERT_TRUE(host::PageInsertionPoint(m_page, &mark));
        EXPECT_NEAR(across(sheet, mark).x, markAcross.x, slack * 1000 / wide + 1) << step.what;
        EXPECT_NEAR(across(sheet, mark).y, markAcross.y, slack * 1000 / wide + 1) << step.what;
        // The stamp is where the view shows it: a click on it there selects it.
        present::Click(m_page, Centre(shown));
        EXPECT_EQ(m_doc->Selected(), 0u) << step.what;
        ClickBlankSheet();
    }
}

// A drag used to repaint the whole page, resampling the whole photo, at every move. The view keeps the
// picture fitted once per image and size, repaints only where the stamp was and is, and what it
// shows then is what a whole repaint shows.
TEST_F(PageEditing, ADragRepaintsOnlyWhereTheStampWasAndIsOverAPictureMadeOnce) {
    auto image = std::make_unique<PViz>();
    ASSERT_TRUE(image->CreateImage(1, 1200, 900, 0, nullptr, 0, 0, 0xF, 0, 0));
    for (int band = 0; band < 9; ++band) {
        const RECT stripe{0, band * 100, 1200, band * 100 + 100};
        image->FillRect(&stripe, 0x102030 * (band + 1));
    }
    m_doc->SetImage(std::move(image));
    present::RunUntilIdle();
    const unsigned made = host::PagePicturesMade(m_page);
    EXPECT_GE(made, 1u);
    const POINT from = Centre(m_shownAt);
    SendMessageW(m_page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    present::RunUntilIdle();
    for (int step = 1; step <= 6; ++step) {
        const CRect before = Shown(m_stamp->GetPos());
        SendMessageW(m_page, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 7 * step, from.y + 3 * step));
        CRect dirty;
        ASSERT_TRUE(GetUpdateRect(m_page, &dirty, FALSE)) << "the move repaints nothing";
        CRect both;
        both.UnionRect(before, Shown(m_stamp->GetPos()));
        both.InflateRect(8, 8);
        EXPECT_TRUE(both.PtInRect(dirty.TopLeft()) &&
                    both.PtInRect(CPoint(dirty.right - 1, dirty.bottom - 1)))
            << "step " << step << ": repaints " << dirty.left << "," << dirty.top << "-" << dirty.right << ","
            << dirty.bottom;
        present::RunUntilIdle();
    }
    SendMessageW(m_page, WM_LBUTTONUP, 0, MAKELPARAM(from.x + 42, from.y + 18));
    present::RunUntilIdle();
    EXPECT_EQ(host::PagePicturesMade(m_page), made) << "the picture was made again for a drag";
    const gdi::Surface partly = present::CaptureWindow(m_page);
    InvalidateRect(m_page, nullptr, FALSE);
    present::RunUntilIdle();
    const gdi::Surface whole = present::CaptureWindow(m_page);
    EXPECT_TRUE(partly.pixels == whole.pixels) << "the partial repaints left stale pixels";
    // Another size of the sheet makes it again.
    MoveWindow(m_main, 40, 40, 900, 800, TRUE);
    present::RunUntilIdle();
    EXPECT_EQ(host::PagePicturesMade(m_page), made + 1);
}

// A stamp placed near the sheet's right edge used to paint over the shadow and the workspace.
TEST_F(PageEditing, AStampPastTheSheetsEdgeShowsOnlyOnTheSheet) {
    const RECT sheet = host::PageSheetRect(m_page);
    gdi::Surface before = present::CaptureWindow(m_page);
    ASSERT_NE(PlaceStamp(0, {sheet.right - 15, sheet.bottom - 10}), nullptr);
    ClickBlankSheet();
    gdi::Surface after = present::CaptureWindow(m_page);
    int inkOnSheet = 0, outside = 0;
    for (int y = sheet.bottom - 10; y < sheet.bottom + 40 && y < after.height; ++y)
        for (int x = sheet.right - 15; x < sheet.right + 60 && x < after.width; ++x) {
            bool changed = before.At(x, y) != after.At(x, y);
            (x < sheet.right && y < sheet.bottom ? inkOnSheet : outside) += changed;
        }
    EXPECT_GT(inkOnSheet, 10);
    EXPECT_EQ(outside, 0);
}

// The page's image fills the sheet as far as its proportions allow, and nothing beyond.
TEST_F(PageEditing, ThePageImageFillsTheSheetAndUndoTakesItOff) {
    const RECT sheet = host::PageSheetRect(m_page);
    const gdi::Surface before = present::CaptureWindow(m_page);
    auto image = std::make_unique<PViz>();
    ASSERT_TRUE(image->CreateImage(1, 40, 20, 0, nullptr, 0, 0, 0xF, 0, 0));
    image->FillRect(nullptr, 0xC81E1E); // wider than the sheet: full width, centred
    m_doc->SetImage(std::move(image));
    const RECT area = host::ImageRectOnSheet(sheet, 40, 20);
    EXPECT_EQ(area.left, sheet.left);
    EXPECT_EQ(area.right, sheet.right);
    EXPECT_LE(std::abs((area.top - sheet.top) - (sheet.bottom - area.bottom)), 1);
    const gdi::Surface with = present::CaptureWindow(m_page);
    int changedInside = 0, changedOutside = 0, inside = 0;
    for (int y = sheet.top; y < sheet.bottom; ++y)
        for (int x = sheet.left; x < sheet.right; ++x) {
            const bool in = y >= area.top && y < area.bottom;
            const bool changed = with.At(x, y) != before.At(x, y);
            (in ? changedInside : changedOutside) += changed;
            inside += in;
        }
    EXPECT_GT(changedInside, inside / 2); // the stamp above it covers a part
    EXPECT_EQ(changedOutside, 0);
    PressWithControl('Z');
    EXPECT_EQ(m_doc->Image(), nullptr);
    const gdi::Surface after = present::CaptureWindow(m_page);
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST(ImageOnSheet, TheImageKeepsItsProportionsAndIsCentred) {
    const RECT sheet{10, 20, 110, 220}; // 100 x 200
    struct Case {
        int width, height;
        RECT expected;
    } cases[] = {
        {50, 50, {10, 70, 110, 170}},   // square: full width
        {10, 40, {35, 20, 85, 220}},    // tall: full height
        {100, 200, {10, 20, 110, 220}}, // the sheet's own shape
        {2000, 1, {10, 119, 110, 120}}, // a sliver keeps a pixel
        {0, 10, {10, 20, 10, 20}},      // no image: nothing
    };
    for (const Case& c : cases) {
        const RECT got = host::ImageRectOnSheet(sheet, c.width, c.height);
        EXPECT_EQ(CRect(got), CRect(c.expected)) << c.width << "x" << c.height;
    }
}

} // namespace
