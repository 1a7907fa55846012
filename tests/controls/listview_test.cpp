// The list view in list mode, driven through messages, keys and clicks: sorted insertion and its
// cost in comparisons, searches, selection notifications in order, scrolling by columns, keyboard
// navigation, type-ahead, deletion and a hundred thousand items.
#include "platform/user/controls/listview_model.h"
#include "tests/controls/control_fixture.h"

#include <cmath>

namespace controlstest {
namespace {

using present::FindByClass;
using user::controls::ListItem;
using user::controls::ListViewModel;

// Names are kept in ascending order with one selected item at most; a test that needs its own
// order takes the sorting bit out.
constexpr DWORD kStampListStyle =
    LVS_LIST | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_AUTOARRANGE | LVS_ALIGNLEFT | LVS_NOCOLUMNHEADER;

// One item-change notification reduced to the fields the tests compare. The defaulted equality
// lets whole sequences be checked at once, order included.
struct Change {
    UINT code;
    int item;
    UINT oldState, newState;
    bool operator==(const Change&) const = default;
};

class ListViewTest : public ControlTest {
protected:
    HWND MakeList(DWORD style = kStampListStyle, RECT r = {10, 10, 260, 130}) {
        HWND lv = Make(WC_LISTVIEW, L"List1", style | WS_TABSTOP, r, 2085, WS_EX_CLIENTEDGE);
        ClearEvents();
        return lv;
    }
    // A sorted list ignores at and chooses the place itself, so callers use the returned index
    // rather than the one they asked for.
    int Insert(HWND lv, const wchar_t* text, int image = 0, LPARAM param = 0, int at = 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<LPWSTR>(text);
        item.iImage = image;
        item.lParam = param;
        return int(SendMessageW(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
    }
    // LVM_GETITEMTEXT takes the item from wParam and cuts the text to cchTextMax, terminator
    // included, so longer names come back shortened.
    std::wstring TextAt(HWND lv, int index) {
        wchar_t buffer[520] = {};
        LVITEMW item{};
        item.pszText = buffer;
        item.cchTextMax = 520;
        SendMessageW(lv, LVM_GETITEMTEXT, index, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    std::vector<std::wstring> Texts(HWND lv) {
        std::vector<std::wstring> out;
        int count = int(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            out.push_back(TextAt(lv, i));
        return out;
    }
    // The mask names both bits whatever state holds, so a bit missing from state is cleared: state
    // 0 removes selection and focus. Index -1 applies this to all items.
    void Select(HWND lv, int index, UINT state = LVIS_SELECTED | LVIS_FOCUSED) {
        LVITEMW item{};
        item.state = state;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(lv, LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    }
    // Starting from -1 includes item 0 in the search; the result is -1 when nothing is selected.
    int Selected(HWND lv) { return int(SendMessageW(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }
    // The search begins with the item after start, so the default of -1 begins at item 0.
    int Find(HWND lv, const wchar_t* text, UINT flags = LVFI_STRING, int start = -1) {
        LVFINDINFOW find{};
        find.flags = flags;
        find.psz = text;
        return int(SendMessageW(lv, LVM_FINDITEM, WPARAM(start), reinterpret_cast<LPARAM>(&find)));
    }
    // Keeps the two item-change codes in the order they arrived, leaving out focus, key, click and
    // insertion notices. The states come from the copies made by the fixture, since the control's
    // own structure need not outlive the call.
    std::vector<Change> Changes() {
        std::vector<Change> out;
        for (const Event& e : events)
            if (e.msg == WM_NOTIFY && (e.code == LVN_ITEMCHANGING || e.code == LVN_ITEMCHANGED))
                out.push_back({e.code, e.listView.iItem, e.listView.uOldState, e.listView.uNewState});
        return out;
    }
};

// GoogleTest finds this by the argument's namespace and uses it in failure messages, so it has to
// stay in the namespace of Change.
void PrintTo(const Change& c, std::ostream* os) {
    *os << (c.code == LVN_ITEMCHANGED ? "changed" : "changing") << " item " << c.item << " " << c.oldState
        << "->" << c.newState;
}

TEST_F(ListViewTest, SortedInsertionIgnoresCaseAndReturnsThePosition) {
    HWND lv = MakeList();
    EXPECT_EQ(Insert(lv, L"b"), 0);
    EXPECT_EQ(Insert(lv, L"a"), 0);
    EXPECT_EQ(Insert(lv, L"c"), 2);
    // The list holds a, b and c. The new text sorts after b and before c, so it gets index 2 and
    // not the 99 asked for.
    EXPECT_EQ(Insert(lv, L"B second", 0, 0, 99), 2) << "the requested index is ignored when sorted";
    EXPECT_EQ(Insert(lv, L"Approved"), 1);
    EXPECT_EQ(Texts(lv), (std::vector<std::wstring>{L"a", L"Approved", L"b", L"B second", L"c"}));
    EXPECT_EQ(NotifyCodes(2085), std::vector<UINT>(5, LVN_INSERTITEM));

    HWND plain = MakeList(LVS_LIST);
    Insert(plain, L"z", 0, 0, 0);
    // Index 5 is past the end of a one-item list, so y is appended at 1; x then goes in at 1 and
    // pushes y to 2.
    Insert(plain, L"y", 0, 0, 5);
    Insert(plain, L"x", 0, 0, 1);
    EXPECT_EQ(Texts(plain), (std::vector<std::wstring>{L"z", L"x", L"y"})) << "unsorted: at the index asked";
}

TEST(ListViewModelTest, SortedInsertionComparesLogarithmicallyAndKeepsEqualTextsInOrder) {
    ListViewModel model;
    long comparisons = 0;
    // Wraps the normal comparison and counts its calls, which measures the cost without depending
    // on the speed of the machine.
    auto counting = [&](const std::wstring& a, const std::wstring& b) {
        ++comparisons;
        return user::controls::CompareNoCase(a, b);
    };
    const int n = 4096;
    // A fixed seed gives the same sequence in each run, and unsigned overflow wraps by definition.
    // With 4096 items and at most 1000 different texts, repeated texts are certain.
    uint32_t seed = 12345;
    long worst = 0;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        long before = comparisons;
        ListItem item;
        item.text = L"stamp " + std::to_wstring(seed % 1000);
        // The insertion number goes into param, so that the order of equal texts can be checked
        // afterwards.
        item.param = i;
        model.InsertSorted(item, false, counting);
        worst = std::max(worst, comparisons - before);
    }
    // The base-2 logarithm of 4096 is 12, so one insertion may take 13 comparisons at most. A
    // linear search would need thousands near the end of the run.
    EXPECT_LE(worst, long(std::ceil(std::log2(n))) + 1) << "comparisons of one insertion";
    for (int i = 1; i < n; ++i) {
        int order = user::controls::CompareNoCase(model.At(i - 1).text, model.At(i).text);
        ASSERT_LE(order, 0) << "sorted at " << i;
        // Among equal texts the smaller insertion number must come first, so a new item has to go
        // behind the equal ones already there.
        if (order == 0) {
            ASSERT_LT(model.At(i - 1).param, model.At(i).param)
                << "equal texts keep insertion order at " << i;
        }
    }
}

TEST_F(ListViewTest, FindMatchesWholeTextsIgnoringCaseAndData) {
    HWND lv = MakeList();
    Insert(lv, L"approved", 1, 100);
    Insert(lv, L"Draft", 2, 200);
    Insert(lv, L"Approved copy", 1, 300);
    // Sorted, the items are approved at 0, Approved copy at 1 and Draft at 2; the expected indices
    // below follow from that.
    EXPECT_EQ(Find(lv, L"APPROVED"), 0);
    EXPECT_EQ(Find(lv, L"approved copy"), 1);
    EXPECT_EQ(Find(lv, L"Approv"), -1) << "whole text only";
    EXPECT_EQ(Find(lv, L"Approv", LVFI_PARTIAL), 0);
    EXPECT_EQ(Find(lv, L"Approv", LVFI_PARTIAL, 0), 1) << "starts after the given item";
    // Starting after item 0 leaves the one match out of reach; with LVFI_WRAP in the next check
    // the search comes round to it.
    EXPECT_EQ(Find(lv, L"approved", LVFI_STRING, 0), -1);
    EXPECT_EQ(Find(lv, L"approved", LVFI_STRING | LVFI_WRAP, 0), 0);
    EXPECT_EQ(Find(lv, L" approved"), -1) << "spaces count";
    // With LVFI_PARAM the item data is compared and no text is given; 200 belongs to Draft, which
    // sorts last.
    LVFINDINFOW byData{};
    byData.flags = LVFI_PARAM;
    byData.lParam = 200;
    EXPECT_EQ(SendMessageW(lv, LVM_FINDITEM, WPARAM(-1), reinterpret_cast<LPARAM>(&byData)), 2);
}

TEST_F(ListViewTest, SelectionChangesAreNotifiedWithOldAndNewStatesInOrder) {
    HWND lv = MakeList();
    for (const wchar_t* t : {L"a", L"b", L"c"})
        Insert(lv, t);
    ClearEvents();
    Select(lv, 0);
    const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
    EXPECT_EQ(Changes(),
              (std::vector<Change>{{LVN_ITEMCHANGING, 0, 0, both}, {LVN_ITEMCHANGED, 0, 0, both}}));
    ClearEvents();
    Select(lv, 2);
    std::vector<Change> got = Changes();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (Change{LVN_ITEMCHANGED, 2, 0, both})) << "the new item's change comes last";
    // The two steps of the old item are looked up by content, not by fixed position, so the test
    // demands their order but allows other notices between them. First the state goes from
    // selected and focused to focused, then to 0.
    int deselectedAt = -1, focusMovedAt = -1;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == Change{LVN_ITEMCHANGED, 0, both, LVIS_FOCUSED})
            deselectedAt = int(i);
        if (got[i].code == LVN_ITEMCHANGED && got[i].item == 0 && got[i].newState == 0)
            focusMovedAt = int(i);
    }
    EXPECT_GE(deselectedAt, 0) << "single selection drops the old item";
    EXPECT_GT(focusMovedAt, deselectedAt) << "then its focus";
    EXPECT_EQ(SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 2);

    ClearEvents();
    Select(lv, 2);
    EXPECT_TRUE(Changes().empty()) << "no change, no notification";
    // Of the three items just item 2 has a state to lose, so it alone is reported although the
    // call addresses all of them.
    Select(lv, -1, 0);
    EXPECT_EQ(Changes(), (std::vector<Change>{{LVN_ITEMCHANGING, 2, both, 0}, {LVN_ITEMCHANGED, 2, both, 0}}))
        << "item -1 means every item";
    EXPECT_EQ(Selected(lv), -1);
}

TEST_F(ListViewTest, TheParentCanRefuseAChange) {
    HWND lv = MakeList();
    Insert(lv, L"a");
    ClearEvents();
    // ParentProc runs this before it returns notifyResult, so the answer fits the message at hand:
    // TRUE to LVN_ITEMCHANGING refuses the change, and other notifications get 0.
    onEvent = [&](const Event& e) { notifyResult = e.code == LVN_ITEMCHANGING ? TRUE : 0; };
    Select(lv, 0);
    EXPECT_EQ(Selected(lv), -1);
    // After the refusal no LVN_ITEMCHANGED may follow, because nothing changed.
    EXPECT_EQ(NotifyCodes(2085), (std::vector<UINT>{LVN_ITEMCHANGING}));
    onEvent = nullptr;
    notifyResult = 0;
}

TEST_F(ListViewTest, HandlersSeeTheNewStateDuringTheCall) {
    HWND lv = MakeList();
    Insert(lv, L"a");
    Insert(lv, L"b");
    std::vector<int> seen;
    onEvent = [&](const Event& e) {
        // Asks the control from inside its own notification, which requires the state to be stored
        // before the parent is told.
        if (e.code == LVN_ITEMCHANGED)
            seen.push_back(int(SendMessageW(lv, LVM_GETSELECTEDCOUNT, 0, 0)));
    };
    Select(lv, 1);
    Select(lv, 0);
    // The callback holds references to locals of this test, and the parent is destroyed later in
    // TearDown, so it must be removed before the body ends.
    onEvent = nullptr;
    // Just the first and last counts are fixed at 1; while the selection moves from item 1 to item
    // 0, a notice in between may find none selected.
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 1) << "the last notification follows the whole change";
}

TEST_F(ListViewTest, EnsureVisibleScrollsByColumnsAndSetsTheTopIndex) {
    HWND lv = MakeList(kStampListStyle, {10, 10, 200, 90});
    for (int i = 0; i < 60; ++i)
        Insert(lv, (L"item " + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i)).c_str());
    int perPage = int(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(perPage, 0);
    ASSERT_LT(perPage, 60);
    // LVM_GETITEMRECT reads which part is wanted from the left field and then overwrites the
    // rectangle with the answer.
    RECT first{LVIR_BOUNDS, 0, 0, 0}, second{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(second.left, first.left) << "items run down a column";
    EXPECT_EQ(second.top, first.bottom);
    // Finds the number of items in a column as the index of the first item with another left edge.
    // If items 0 to 4 share an edge and item 5 does not, rows becomes 5 and the loop stops.
    int rows = 0;
    for (int i = 1; i < 60 && !rows; ++i) {
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(lv, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        if (r.left != first.left)
            rows = i;
    }
    ASSERT_GT(rows, 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 0);
    SendMessageW(lv, LVM_ENSUREVISIBLE, 59, FALSE);
    int top = int(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0));
    // The view moves by whole columns, so with 5 rows the top index can be 50 or 55 but not 57.
    EXPECT_EQ(top % rows, 0) << "the top is the first item of a column";
    EXPECT_LE(top, 59);
    EXPECT_GT(top + perPage, 59) << "the item is in view";
    EXPECT_NE(FindByClass(lv, WC_SCROLLBAR), nullptr) << "columns overflow: a scroll bar appears";
    SendMessageW(lv, LVM_ENSUREVISIBLE, 3, FALSE);
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 0);
    // The last of the 60 items has index 59, so 60 is the first index that must fail.
    EXPECT_FALSE(SendMessageW(lv, LVM_ENSUREVISIBLE, 60, FALSE));
}

TEST_F(ListViewTest, ANameWiderThanTheViewGetsAScrollBarThatReachesItsEnd) {
    // Without sorting the short name stays at 0 and the long one at 1; sorted, the long name would
    // come first and the indices below would be swapped.
    HWND lv = MakeList(kStampListStyle & ~DWORD(LVS_SORTASCENDING), {10, 10, 160, 90});
    const std::wstring longName = L"a photograph whose name runs far past the right edge of the list.png";
    Insert(lv, L"short.png");
    Insert(lv, longName.c_str(), 0, 0, 1);
    RECT client, label{LVIR_LABEL, 0, 0, 0};
    GetClientRect(lv, &client);
    SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&label));
    // Checks the premise of the test: if the name fitted the view, the scroll bar checks after it
    // would mean nothing.
    ASSERT_GT(label.right, client.right) << "the fixture: one column, wider than the view";
    HWND bar = FindByClass(lv, WC_SCROLLBAR);
    ASSERT_NE(bar, nullptr) << "one overflowing column is an overflow too";
    EXPECT_TRUE(IsWindowVisible(bar));
    SendMessageW(lv, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(bar));
    RECT moved{LVIR_LABEL, 0, 0, 0};
    SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&moved));
    EXPECT_LT(moved.left, label.left) << "a line scrolls within the column";
    SendMessageW(lv, WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(bar));
    SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&moved));
    // Scrolled fully right, the label may end up to 8 pixels short of the view's edge, but not
    // beyond it.
    EXPECT_GE(moved.right, client.right - 8) << "the end of the name comes into view";
    EXPECT_LE(moved.right, client.right);
    LVHITTESTINFO hit{};
    // Ten pixels in from the edge lies on the long label, as it ends at most 8 pixels short; the y
    // is the middle of its row.
    hit.pt = POINT{client.right - 10, (moved.top + moved.bottom) / 2};
    EXPECT_EQ(SendMessageW(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1)
        << "hits follow the scroll";
    // Item 0 is short and starts at the left edge of the column, so showing it brings the view
    // back to where label was measured.
    SendMessageW(lv, LVM_ENSUREVISIBLE, 0, FALSE);
    SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&moved));
    EXPECT_EQ(moved.left, label.left) << "ensuring the first item visible scrolls back";
    LVITEMW item{};
    item.pszText = const_cast<LPWSTR>(L"short too");
    SendMessageW(lv, LVM_SETITEMTEXT, 1, reinterpret_cast<LPARAM>(&item));
    // The bar is hidden rather than destroyed, so its handle still answers here.
    EXPECT_FALSE(IsWindowVisible(bar)) << "the bar goes when the names fit again";
}

TEST_F(ListViewTest, KeysMoveTheSelectionDownColumnsAndAcross) {
    HWND lv = MakeList(kStampListStyle, {10, 10, 200, 90});
    for (int i = 0; i < 30; ++i)
        Insert(lv, (L"k" + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i)).c_str());
    int rows = int(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
    RECT r0{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    rows = 0;
    for (int i = 1; i < 30 && !rows; ++i) {
        RECT r{LVIR_BOUNDS, 0, 0, 0};
        SendMessageW(lv, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        if (r.left != r0.left)
            rows = i;
    }
    ASSERT_GT(rows, 1);
    SetFocus(lv);
    // With 5 rows the selection goes 0, 1, 6, 5, 0, 0, 29, 29, 0. The first Down chooses item 0
    // because nothing is selected yet; Left and Right move by one column; Up at the first item and
    // Down at the last leave it where it is.
    const struct {
        UINT key;
        int expected;
    } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_RIGHT, 1 + rows}, {VK_UP, rows}, {VK_LEFT, 0},
                 {VK_UP, 0},   {VK_END, 29}, {VK_DOWN, 29},        {VK_HOME, 0}};
    for (auto step : steps) {
        present::PressKey(step.key);
        EXPECT_EQ(Selected(lv), step.expected) << "key " << step.key;
        EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), step.expected);
    }
    // Counts the presses that move nothing as well, since the parent is told of the key and not of
    // its effect.
    size_t keyDowns = 0;
    for (UINT code : NotifyCodes(2085))
        keyDowns += code == UINT(LVN_KEYDOWN);
    EXPECT_EQ(keyDowns, std::size(steps)) << "each key reaches the parent first";
}

TEST_F(ListViewTest, TypingAPrefixSelectsTheNextMatch) {
    HWND lv = MakeList();
    for (const wchar_t* t : {L"apple", L"banana", L"blueberry", L"cherry"})
        Insert(lv, t);
    SetFocus(lv);
    present::Type(L"b");
    // The letter b finds banana at 1; adding l makes the prefix bl, which banana does not match,
    // so the selection goes on to blueberry.
    EXPECT_EQ(Selected(lv), 1);
    present::Type(L"l");
    EXPECT_EQ(Selected(lv), 2) << "bl";
    // Lets the typed prefix expire; otherwise c would extend bl to blc and match nothing.
    user::AdvanceVirtualClock(1500);
    present::Type(L"c");
    EXPECT_EQ(Selected(lv), 3) << "after a pause the search starts again";
    user::AdvanceVirtualClock(1500);
    // From cherry the first b comes round to banana at 1. The second goes on to blueberry at 2
    // instead of looking for bb, which no item begins with.
    present::Type(L"b");
    present::Type(L"b");
    EXPECT_EQ(Selected(lv), 2) << "the same letter again goes to the next match";
}

TEST_F(ListViewTest, ClicksSelectNotifyAndEmptySpaceDeselects) {
    HWND lv = MakeList();
    Insert(lv, L"first", 0, 11);
    Insert(lv, L"second", 0, 22);
    ClearEvents();
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessageW(lv, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&label));
    // The centre of the label is used so that the hit test reports the label and not the icon or
    // the space around it.
    POINT onSecond{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    LVHITTESTINFO hit{};
    hit.pt = onSecond;
    EXPECT_EQ(SendMessageW(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, UINT(LVHT_ONITEMLABEL));
    present::Click(lv, onSecond);
    EXPECT_EQ(GetFocus(), lv);
    EXPECT_EQ(Selected(lv), 1);
    std::vector<UINT> codes = NotifyCodes(2085);
    // Taking the focus comes first and the click last; at least one notice must lie between them,
    // which leaves room for the selection change without fixing how many there are.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), UINT(NM_SETFOCUS));
    EXPECT_EQ(codes.back(), UINT(NM_CLICK));
    // The item index can be read after the call because the fixture copies the whole structure for
    // NM_CLICK.
    EXPECT_EQ(events.back().listView.iItem, 1);

    ClearEvents();
    user::AdvanceVirtualClock(1000); // not a double click with the click before
    present::DoubleClick(lv, onSecond);
    EXPECT_EQ(NotifyCodes(2085).back(), UINT(NM_DBLCLK));
    // This point is inside the 250 by 120 list but away from its two short names, which stand at
    // the start of the first column.
    present::Click(lv, POINT{200, 100});
    EXPECT_EQ(Selected(lv), -1) << "a click on empty space clears the selection";
}

TEST_F(ListViewTest, DeletingNotifiesWithTheItemDataAndKeepsFocusConsistent) {
    HWND lv = MakeList();
    Insert(lv, L"a", 0, 1);
    Insert(lv, L"b", 0, 2);
    Insert(lv, L"c", 0, 3);
    Select(lv, 2);
    ClearEvents();
    EXPECT_TRUE(SendMessageW(lv, LVM_DELETEITEM, 0, 0));
    ASSERT_EQ(NotifyCodes(2085), (std::vector<UINT>{LVN_DELETEITEM}));
    // The notice carries the data of the deleted item, 1 for a, so a parent can free what it
    // attached to that item.
    EXPECT_EQ(events[0].listView.lParam, 1);
    // Item c had the focus at 2 and moves to 1 when a is deleted.
    EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), 1) << "focus follows its item";
    EXPECT_FALSE(SendMessageW(lv, LVM_DELETEITEM, 5, 0));

    ClearEvents();
    EXPECT_TRUE(SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0));
    // Two items are left, so the notice for the whole list is followed by two single ones. The
    // fixture answers the first with 0, which lets the single notices come.
    EXPECT_EQ(NotifyCodes(2085), (std::vector<UINT>{LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}));
    EXPECT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), -1);
}

TEST_F(ListViewTest, ItemFieldsRoundTripAndTextChangesDoNotResort) {
    HWND lv = MakeList();
    Insert(lv, L"b", 1, 0x1234);
    Insert(lv, L"c", 2, 0x5678);
    LVITEMW set{};
    // LVIF_PARAM is left out of the mask, so the item data must survive the change; it is read
    // back below as 0x5678.
    set.mask = LVIF_TEXT | LVIF_IMAGE;
    set.iItem = 1;
    set.pszText = const_cast<LPWSTR>(L"a renamed");
    set.iImage = 0;
    EXPECT_TRUE(SendMessageW(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&set)));
    // Sorted anew, the renamed item would stand first; the order applies when an item is inserted
    // and not when its text changes.
    EXPECT_EQ(Texts(lv), (std::vector<std::wstring>{L"b", L"a renamed"})) << "the item keeps its place";
    wchar_t small[4];
    LVITEMW get{};
    get.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    get.iItem = 1;
    get.pszText = small;
    // Four characters include the terminator, so three of the text remain.
    get.cchTextMax = 4;
    get.stateMask = LVIS_SELECTED;
    ASSERT_TRUE(SendMessageW(lv, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_EQ(std::wstring(small), L"a r") << "cut to the buffer";
    EXPECT_EQ(get.iImage, 0);
    EXPECT_EQ(get.lParam, 0x5678);
    EXPECT_EQ(get.state, 0u);
    EXPECT_EQ(SendMessageW(lv, LVM_EDITLABEL, 0, 0), 0) << "no label editing without the style";
    // A made-up value serves as the handle because just its return is checked: the first call
    // reports no former list, and the second takes this one away again and returns it.
    auto list = reinterpret_cast<HIMAGELIST>(0x4242);
    EXPECT_EQ(SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(list)), 0);
    EXPECT_EQ(SendMessageW(lv, LVM_SETIMAGELIST, LVSIL_SMALL, 0), reinterpret_cast<LRESULT>(list));
}

TEST_F(ListViewTest, SelectionIsHighlightedWhenFocusedAndGreyOnlyWithShowSelAlways) {
    const struct {
        DWORD style;
        bool focused;
        COLORREF label;
    } cases[] = {
        {kStampListStyle, true, Sys(COLOR_HIGHLIGHT)},
        {kStampListStyle, false, Sys(COLOR_WINDOW)},
        {kStampListStyle | LVS_SHOWSELALWAYS, false, Sys(COLOR_BTNFACE)},
    };
    // Gives the focus somewhere else to go in the cases where the list must not have it.
    HWND other = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON, {300, 10, 360, 30}, 1);
    for (const auto& c : cases) {
        HWND lv = MakeList(c.style);
        Insert(lv, L"Approved");
        Select(lv, 0);
        SetFocus(c.focused ? lv : other);
        // Lets the focus change be painted before the pixel is read.
        present::RunUntilIdle();
        RECT label{LVIR_LABEL, 0, 0, 0};
        SendMessageW(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
        RECT edge{0, 0, 0, 0};
        // Growing an empty rectangle by the frame gives negative left and top values. Subtracting
        // them turns a client point into one in the captured window: with a 2-pixel frame left is
        // -2, so x grows by 2.
        AdjustWindowRectEx(&edge, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
        // Inside the label but right of its text: the highlight, not a glyph.
        EXPECT_EQ(PixelAt(lv, label.right - 2 - edge.left, label.top + 2 - edge.top), c.label)
            << "style " << c.style << (c.focused ? " focused" : " unfocused");
        // The lists of all three cases stand at the same place, so each is removed before the next
        // one is made.
        DestroyWindow(lv);
    }
}

TEST_F(ListViewTest, AHundredThousandItemsStayUsable) {
    HWND lv = MakeList();
    const int n = 100000;
    uint32_t seed = 7;
    for (int i = 0; i < n; ++i) {
        // The names arrive in mixed order, so insertions land throughout the list instead of at
        // its end. The fixed seed keeps the sequence the same in each run.
        seed = seed * 1103515245u + 12345u;
        Insert(lv, (L"file" + std::to_wstring(seed % 1000000)).c_str(), 0, i);
    }
    ASSERT_EQ(SendMessageW(lv, LVM_GETITEMCOUNT, 0, 0), n);
    present::RunUntilIdle();
    // One neighbouring pair in the filled list is tested for order; the full check on a smaller
    // list is in the model's own test.
    EXPECT_LE(user::controls::CompareNoCase(TextAt(lv, 500), TextAt(lv, 501)), 0);
    Select(lv, n - 1);
    SendMessageW(lv, LVM_ENSUREVISIBLE, n - 1, FALSE);
    present::RunUntilIdle();
    int top = int(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0));
    // The last item is in view when the top index plus the items of a page reaches beyond n - 1.
    EXPECT_GT(top + SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0), n - 1);
    SetFocus(lv);
    // Home has to move both the selection and the view from the far end back to item 0.
    present::PressKey(VK_HOME);
    EXPECT_EQ(Selected(lv), 0);
    EXPECT_EQ(SendMessageW(lv, LVM_GETTOPINDEX, 0, 0), 0);
}

} // namespace
} // namespace controlstest
