// List boxes and combo boxes through messages, clicks and keys: sorted strings, searches, user
// selection notifications, scrolling, and the drop-down list that closes on a click outside.
#include "tests/controls/control_fixture.h"

namespace controlstest {
namespace {

class ListBoxTest : public ControlTest {
protected:
    // The log is cleared after creation, so a test sees just the events it causes itself.
    HWND MakeList(DWORD style = LBS_NOTIFY | LBS_SORT | WS_VSCROLL, RECT r = {10, 10, 150, 110}) {
        HWND lb = Make(WC_LISTBOX, L"", style, r, 30, WS_EX_CLIENTEDGE);
        ClearEvents();
        return lb;
    }
    LRESULT Add(HWND lb, const wchar_t* text) {
        return SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // LB_GETTEXT is given no buffer size, so item texts used with this helper must stay below 64
    // characters.
    std::wstring Text(HWND lb, int i) {
        wchar_t buffer[64] = {};
        SendMessageW(lb, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // The item's rectangle is in the list's client coordinates and follows its scrolling, so an
    // item has to be in view before its centre can be clicked.
    POINT ItemCentre(HWND lb, int i) {
        RECT r{};
        SendMessageW(lb, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(ListBoxTest, SortedStringsSearchesAndData) {
    HWND lb = MakeList();
    EXPECT_EQ(Add(lb, L"TIFF"), 0);
    // Case is ignored in the order: bmp goes before TIFF at 0, and Jpeg then goes between them at
    // 1.
    EXPECT_EQ(Add(lb, L"bmp"), 0);
    EXPECT_EQ(Add(lb, L"Jpeg"), 1);
    // LB_INSERTSTRING does not sort even in a sorted list, and index -1 appends: after bmp, Jpeg
    // and TIFF the new item gets index 3.
    EXPECT_EQ(SendMessageW(lb, LB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(L"all")), 3)
        << "at the end";
    EXPECT_EQ(Text(lb, 2), L"TIFF");
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXTLEN, 1, 0), 4);
    EXPECT_EQ(SendMessageW(lb, LB_GETTEXTLEN, 9, 0), LB_ERR);
    auto find = [&](UINT msg, int start, const wchar_t* t) {
        return SendMessageW(lb, msg, WPARAM(start), reinterpret_cast<LPARAM>(t));
    };
    EXPECT_EQ(find(LB_FINDSTRING, -1, L"j"), 1) << "prefix, any case";
    EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, L"jpeg"), 1);
    EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, L"jp"), LB_ERR);
    // The search begins after item 1, passes TIFF and all, and comes round to bmp at 0.
    EXPECT_EQ(find(LB_FINDSTRING, 1, L"b"), 0) << "wraps past the end";
    // Item 2 is TIFF. Deleting bmp at 0 below moves it to 1, and both its data and the selection
    // must move with it.
    SendMessageW(lb, LB_SETITEMDATA, 2, 0x77);
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 2, 0), 0x77);
    SendMessageW(lb, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessageW(lb, LB_DELETESTRING, 0, 0), 3) << "returns the count left";
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 1) << "the selection follows its item";
    EXPECT_EQ(SendMessageW(lb, LB_GETITEMDATA, 1, 0), 0x77);
    EXPECT_TRUE(CommandCodes(30).empty()) << "programmatic changes are not notified";
    // Clearing the selection returns LB_ERR although it succeeds, so the next line reads the
    // selection back.
    EXPECT_EQ(SendMessageW(lb, LB_SETCURSEL, WPARAM(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, UserSelectionNotifiesOnlyWithTheNotifyStyle) {
    HWND lb = MakeList();
    for (const wchar_t* t : {L"a", L"b", L"c"})
        Add(lb, t);
    present::Click(lb, ItemCentre(lb, 1));
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CommandCodes(30), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
    ClearEvents();
    // Moves the clock past the double-click time, so that the next click on the same spot is a
    // separate single click.
    user::AdvanceVirtualClock(1000);
    present::Click(lb, ItemCentre(lb, 1));
    EXPECT_TRUE(CommandCodes(30).empty()) << "the same item again changes nothing";
    user::AdvanceVirtualClock(1000);
    present::DoubleClick(lb, ItemCentre(lb, 2));
    // Just the last code is compared, because the first press of the pair also reports the move of
    // the selection to item 2.
    EXPECT_EQ(CommandCodes(30).back(), UINT(LBN_DBLCLK));
    ClearEvents();
    // The selection stands on item 2: Home takes it to 0 and Down to 1, which makes two changes.
    present::PressKey(VK_HOME);
    present::PressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CommandCodes(30), (std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE}));
    present::Type(L"c");
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 2) << "a typed letter finds the next item";

    // This list has the same control id as the first one, so its events are told apart by window
    // handle instead of by id.
    HWND quiet = MakeList(LBS_SORT, {200, 10, 300, 110});
    Add(quiet, L"x");
    present::Click(quiet, ItemCentre(quiet, 0));
    EXPECT_EQ(SendMessageW(quiet, LB_GETCURSEL, 0, 0), 0);
    for (const Event& e : events)
        EXPECT_NE(e.from, quiet) << "code " << e.code;
}

TEST_F(ListBoxTest, OverflowingItemsScrollWithABar) {
    HWND lb = MakeList();
    // The leading zero makes text order equal number order; without it "name 10" would sort before
    // "name 2".
    for (int i = 0; i < 40; ++i)
        Add(lb, (L"name " + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i)).c_str());
    EXPECT_NE(present::FindByClass(lb, WC_SCROLLBAR), nullptr);
    SetFocus(lb);
    present::PressKey(VK_END);
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 39);
    int top = int(SendMessageW(lb, LB_GETTOPINDEX, 0, 0));
    RECT client;
    GetClientRect(lb, &client);
    // Counts whole rows in the client area. With 7 rows, for example, the top index must be 33, so
    // that items 33 to 39 fill the view.
    int rows = client.bottom / int(SendMessageW(lb, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(top, 40 - rows) << "the last item is at the bottom";
    // LB_SETTOPINDEX returns 0 on success, not the former top; index 50 fails because the list has
    // 40 items.
    EXPECT_EQ(SendMessageW(lb, LB_SETTOPINDEX, 5, 0), 0);
    EXPECT_EQ(SendMessageW(lb, LB_GETTOPINDEX, 0, 0), 5);
    EXPECT_EQ(SendMessageW(lb, LB_SETTOPINDEX, 50, 0), LB_ERR);
    // With item 5 at the top, item 6 is in the second visible row, so a hit test that ignored the
    // scroll would choose item 1.
    present::Click(lb, ItemCentre(lb, 6));
    EXPECT_EQ(SendMessageW(lb, LB_GETCURSEL, 0, 0), 6) << "clicks land on the scrolled items";
}

// The bar is a child over the client area while the items overflow; with no bar the items reach the
// edge, and no grey strip stands where a bar would be.
TEST_F(ListBoxTest, NoRoomIsKeptForABarThatIsNotNeeded) {
    HWND lb = MakeList();
    for (const wchar_t* name : {L"Approved", L"Paid", L"Void"})
        Add(lb, name);
    RECT client, window;
    GetClientRect(lb, &client);
    GetWindowRect(lb, &window);
    int edge = GetSystemMetrics(SM_CXEDGE);
    EXPECT_EQ(client.right, window.right - window.left - 2 * edge) << "the client area reaches the edge";
    gdi::Surface pixels = present::CaptureWindow(lb);
    // The capture covers the whole window, frame included, so the point steps over the border and
    // then two pixels further into the client area.
    int x = pixels.width - edge - 2, y = pixels.height - edge - 2; // where a bar's strip would be
    EXPECT_EQ(gdi::ColorrefFromPixel(pixels.At(x, y)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(present::FindWindowWhere(lb, [](HWND h) { return IsWindowVisible(h) != FALSE; }), nullptr);
    for (int i = 0; i < 20; ++i)
        Add(lb, L"more");
    HWND bar = present::FindByClass(lb, WC_SCROLLBAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    RECT barRect;
    GetWindowRect(bar, &barRect);
    EXPECT_EQ(barRect.right, window.right - edge) << "the bar stands at the right of the client area";
    RECT area{};
    SendMessageW(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&area));
    // The client area keeps its full width under the bar, so it is the item rectangles that have
    // to become narrower.
    EXPECT_EQ(area.right, client.right - GetSystemMetrics(SM_CXVSCROLL)) << "items stop at the bar";
}

// Derives from ListBoxTest because the dropped list is itself a list box, and ItemCentre works on
// it.
class ComboTest : public ListBoxTest {
protected:
    // The height of r leaves room for the list; the closed combo box is expected to be only as
    // tall as its field.
    HWND MakeCombo(DWORD style, RECT r = {10, 10, 160, 120}) {
        HWND cb = Make(WC_COMBOBOX, L"", style | WS_VSCROLL | WS_TABSTOP, r, 40);
        for (const wchar_t* t : {L"Bitmap", L"JPEG", L"PNG", L"TIFF"})
            SendMessageW(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        ClearEvents();
        return cb;
    }
    // Searches from the top level, since the dropped list is not looked for among the combo box's
    // children. It returns the first visible list box, so a test using it should show no other;
    // with the list closed the result is null.
    HWND DroppedList() {
        return present::FindWindowWhere(nullptr, [](HWND h) {
            wchar_t cls[32] = {};
            GetClassNameW(h, cls, 32);
            return std::wstring(cls) == WC_LISTBOX && IsWindowVisible(h);
        });
    }
};

TEST_F(ComboTest, ADropDownListOpensOnAClickAndPicksTheClickedItem) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST);
    RECT field;
    GetWindowRect(cb, &field);
    EXPECT_LT(field.bottom - field.top, 40) << "the window is as tall as its field";
    present::Click(cb, POINT{20, 8});
    ASSERT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    RECT dropped;
    GetWindowRect(list, &dropped);
    EXPECT_EQ(dropped.top, field.bottom) << "below the field";
    EXPECT_EQ(CommandCodes(40), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN}));
    ClearEvents();
    present::Click(list, ItemCentre(list, 2));
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    // The choice is confirmed and the list closed before the change is reported, so a handler of
    // CBN_SELCHANGE runs with the list already up.
    EXPECT_EQ(CommandCodes(40), (std::vector<UINT>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(TextOf(cb), L"PNG");
}

TEST_F(ComboTest, AClickOutsideClosesWithoutChange) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST);
    // Starts from item 1, so that a cancelled drop-down can be told from one that reset the
    // selection or took another item.
    SendMessageW(cb, CB_SETCURSEL, 1, 0);
    SendMessageW(cb, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    ClearEvents();
    // The point lies inside the 480 by 360 parent but clear of both the field and the dropped
    // list.
    present::Click(parent, POINT{400, 300});
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(CommandCodes(40), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    // A capture left behind after closing would keep sending the mouse to the combo box.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboTest, KeysStepTheSelectionAndOpenTheList) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST);
    SetFocus(cb);
    ClearEvents();
    // Nothing is selected at first, so the first Down chooses item 0 and the second item 1.
    present::PressKey(VK_DOWN);
    present::PressKey(VK_DOWN);
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CommandCodes(40), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE}));
    present::PressKey(VK_F4);
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    // In the open list Down moves the highlight from 1 to 2, and Return accepts it and closes the
    // list.
    present::PressKey(VK_DOWN);
    present::PressKey(VK_RETURN);
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 2);
}

// After a choice by mouse the pointer rests over the list's place; when the list drops again from
// the keyboard the window system reports the pointer there, which leaves the chosen item
// highlighted, so the keys go on from it. A real move still follows the pointer.
TEST_F(ComboTest, AfterAMouseChoiceTheKeysGoOnFromTheChosenItem) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST);
    present::Click(cb, POINT{20, 8});
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    present::Click(list, ItemCentre(list, 1));
    ASSERT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 1);
    // With the list closed, Down moves the choice from 1 to 2 while the pointer still rests over
    // the place of item 1.
    present::PressKey(VK_DOWN);
    present::PressKey(VK_F4);
    ASSERT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    POINT resting{};
    GetCursorPos(&resting);
    present::MoveMouse(GetDesktopWindow(), resting);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2) << "the item chosen by key stays highlighted";
    // Goes from 2 to 3; had the resting pointer taken the highlight back to 1, the result would be
    // 2.
    present::PressKey(VK_DOWN);
    present::PressKey(VK_RETURN);
    EXPECT_EQ(SendMessageW(cb, CB_GETCURSEL, 0, 0), 3);
    // The handle in list is used again here, so the test relies on the same list window coming
    // back on each drop.
    present::PressKey(VK_F4);
    POINT first = ItemCentre(list, 0);
    // The move is given relative to the desktop window, so the item's client point has to become a
    // screen point.
    ClientToScreen(list, &first);
    present::MoveMouse(GetDesktopWindow(), first);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "a move of the pointer highlights its item";
    present::PressKey(VK_ESCAPE);
}

TEST_F(ComboTest, TheDropDownEditReportsTypingButNotProgrammaticText) {
    HWND cb = MakeCombo(CBS_DROPDOWN);
    SendMessageW(cb, CB_SETCURSEL, 3, 0);
    EXPECT_EQ(TextOf(cb), L"TIFF");
    EXPECT_TRUE(CommandCodes(40).empty());
    HWND edit = present::FindByClass(cb, WC_EDIT);
    ASSERT_NE(edit, nullptr);
    SetFocus(cb);
    EXPECT_EQ(GetFocus(), edit) << "the edit takes the focus";
    // TIFF has four characters, so x and y still fit into the limit of six and z is refused; that
    // is why two edit changes are expected for three keys.
    SendMessageW(cb, CB_LIMITTEXT, 6, 0);
    // End puts the caret behind the text and drops any selection, so the typed letters are
    // appended instead of replacing it.
    present::PressKey(VK_END);
    present::Type(L"xyz");
    EXPECT_EQ(TextOf(cb), L"TIFFxy");
    std::vector<UINT> codes = CommandCodes(40);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), UINT(CBN_EDITCHANGE)), 2);
    EXPECT_EQ(SendMessageW(cb, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(L"png")), 2);
    wchar_t item[16] = {};
    // The result is the length without the terminator, six for Bitmap.
    EXPECT_EQ(SendMessageW(cb, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item)), 6);
    EXPECT_EQ(std::wstring(item), L"Bitmap");
    ClearEvents();
    // Up lands on PNG, one above the TIFF chosen at the start, although the edit now reads TIFFxy
    // and matches no item.
    present::PressKey(VK_UP);
    EXPECT_EQ(TextOf(cb), L"PNG") << "arrows in the edit step through the items";
    EXPECT_EQ(CommandCodes(40), (std::vector<UINT>{CBN_SELCHANGE}));
    present::PressKey(VK_F4);
    EXPECT_TRUE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    present::PressKey(VK_ESCAPE);
    EXPECT_FALSE(SendMessageW(cb, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageW(cb, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(cb, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(TextOf(cb), L"");
}

} // namespace
} // namespace controlstest
