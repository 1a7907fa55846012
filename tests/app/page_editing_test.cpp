// Editing placed stamps as a user does, through the real input path: a click selects a stamp and
// shows its tracker, a drag moves it, its handles size it, Delete removes it, Ctrl+Z and Ctrl+Y and
// the Edit menu take each change back and make it again; stamps show only within the sheet.
#include "app/base/commands.h"
#include "app/base/menu_bar.h"
#include "app/menus/page_menus.h"
#include "app/page/page_layout.h"
#include "tests/app/host_fixture.h"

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
        ASSERT_GT(m_placedAt.Width(), 20);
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
    CUAO* m_stamp = nullptr;
    CRect m_placedAt;
};

TEST_F(PageEditing, AClickSelectsTheStampAndShowsItsTracker) {
    EXPECT_EQ(m_doc->Selected(), CPageDocument::kNone);
    gdi::Surface before = present::CaptureWindow(m_page);
    present::Click(m_page, Centre(m_placedAt));
    EXPECT_EQ(m_doc->Selected(), 0u);
    gdi::Surface after = present::CaptureWindow(m_page);
    // The tracker's frame runs along the stamp's edges; the stamp itself did not move.
    int changedOnEdge = 0;
    for (int y = m_placedAt.top; y < m_placedAt.bottom; ++y)
        changedOnEdge += before.At(m_placedAt.left, y) != after.At(m_placedAt.left, y);
    EXPECT_GT(changedOnEdge, m_placedAt.Height() / 2);
    EXPECT_EQ(m_stamp->GetPos(), m_placedAt);
    EXPECT_FALSE(m_doc->History().CanRedo());
    EXPECT_EQ(m_doc->History().UndoCount(), 1u); // selecting is not a change
    ClickBlankSheet();
    EXPECT_EQ(m_doc->Selected(), CPageDocument::kNone);
}

TEST_F(PageEditing, ADragMovesTheStampAndCtrlZAndCtrlYTakeItBackAndAgain) {
    const POINT from = Centre(m_placedAt);
    present::Drag(m_page, from, {from.x + 40, from.y + 30});
    present::RunUntilIdle();
    CRect moved = m_placedAt;
    moved.OffsetRect(40, 30);
    EXPECT_EQ(m_stamp->GetPos(), moved);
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
    present::Click(m_page, Centre(m_placedAt));
    // The handle sits inside the bottom-right corner.
    const POINT handle{m_placedAt.right - 2, m_placedAt.bottom - 2};
    present::Drag(m_page, handle, {handle.x + 30, handle.y + 20});
    present::RunUntilIdle();
    EXPECT_EQ(m_stamp->GetPos(),
              CRect(m_placedAt.left, m_placedAt.top, m_placedAt.right + 30, m_placedAt.bottom + 20));
    SendMessageW(m_main, WM_COMMAND, host::ID_PAGE_UNDO, 0);
    EXPECT_EQ(m_stamp->GetPos(), m_placedAt);
}

TEST_F(PageEditing, TheCursorShowsWhatAPressOnTheTrackerWouldDo) {
    present::Click(m_page, Centre(m_placedAt));
    struct Case {
        POINT at;
        LPCWSTR cursor;
    } cases[] = {
        {{m_placedAt.right - 2, m_placedAt.bottom - 2}, IDC_SIZENWSE},
        {{m_placedAt.right - 2, m_placedAt.top + 1}, IDC_SIZENESW},
        {Centre(m_placedAt), IDC_SIZEALL},
        {OnSheet(8, 9), IDC_CROSS}, // off the tracker: the page's own cursor
    };
    for (const Case& c : cases) {
        present::MoveMouse(m_page, c.at);
        EXPECT_EQ(m_headless.Presenter().Cursor(), LoadCursorW(nullptr, c.cursor)) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PageEditing, EscapeDuringADragPutsTheStampBack) {
    const POINT from = Centre(m_placedAt);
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
    present::Click(m_page, Centre(m_placedAt));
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
