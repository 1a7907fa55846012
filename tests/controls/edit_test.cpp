// The single-line edit driven by keys, text input and the mouse: limits, replacing the selection,
// change notifications, selection keys, auto-scroll, clipboard and the blinking caret.
#include "platform/kernel/memory/globalmem.h"
#include "tests/controls/control_fixture.h"

namespace controlstest {
namespace {

using present::KeyDown;
using present::KeyUp;
using present::PressKey;
using present::Type;

class EditTest : public ControlTest {
protected:
    // Gives the edit the focus so that typed keys go to it, then clears the events so a test
    // counts only what it causes. Edits made in one test share id 50; clearing also removes the
    // focus notifications exchanged between them.
    HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, LPCWSTR text = L"", RECT r = {10, 10, 150, 32}) {
        HWND edit = Make(WC_EDIT, text, style | WS_TABSTOP, r, 50, WS_EX_CLIENTEDGE);
        SetFocus(edit);
        present::RunUntilIdle();
        ClearEvents();
        return edit;
    }
    std::pair<DWORD, DWORD> Sel(HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // The modifier is released again at the end, otherwise it would still be held for the keys
    // that follow.
    void Chord(UINT modifier, UINT key) {
        KeyDown(modifier);
        PressKey(key);
        KeyUp(modifier);
    }
    // The x position is in the low word and is read as signed, since text scrolled out to the left
    // has a negative one: 0xFFF6 is -10. An index equal to the text length gives the position
    // after the last character.
    int XOf(HWND edit, size_t index) { return short(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0))); }
    void PutOnClipboard(const std::wstring& text) {
        ASSERT_TRUE(OpenClipboard(parent));
        EmptyClipboard();
        // The size is in bytes and includes the terminator that CF_UNICODETEXT needs.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        auto* p = static_cast<wchar_t*>(GlobalLock(block));
        std::copy(text.begin(), text.end(), p);
        p[text.size()] = 0;
        GlobalUnlock(block);
        // From here on the clipboard owns the block, so it is not freed in this method.
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
    // The text is copied out while the block is locked and the clipboard open; the handle stays
    // the clipboard's own. The "<busy>" result keeps a failed open apart from an empty clipboard.
    std::wstring ClipboardText() {
        std::wstring out;
        if (!OpenClipboard(parent))
            return L"<busy>";
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))) {
            out = p;
            GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
        }
        CloseClipboard();
        return out;
    }
};

// What one successful edit sends, in this order: EN_UPDATE before the new text is drawn, then
// EN_CHANGE.
const std::vector<UINT> kOneChange{EN_UPDATE, EN_CHANGE};

TEST_F(EditTest, TypedTextBeyondTheLimitIsRefusedWithMaxText) {
    HWND edit = MakeEdit();
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 32767);
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
    // Each letter is a change of its own, so three pairs of notifications are expected. The fourth
    // letter finds no room and gives EN_MAXTEXT alone.
    Type(L"abcd");
    EXPECT_EQ(TextOf(edit), L"abc");
    std::vector<UINT> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), kOneChange.begin(), kOneChange.end());
    expected.push_back(EN_MAXTEXT);
    EXPECT_EQ(CommandCodes(50), expected);

    ClearEvents();
    // Selects the "c". The text is still at its limit of 3, but replacing one character with one
    // needs no extra room.
    Chord(VK_SHIFT, VK_LEFT);
    Type(L"Z");
    EXPECT_EQ(TextOf(edit), L"abZ") << "a selection frees its room";
    EXPECT_EQ(CommandCodes(50), kOneChange);
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << "0 means the largest limit";
}

TEST_F(EditTest, PastedTextIsCutToTheRoomLeft) {
    // Two of the four allowed characters are taken, so of "12345" only "12" fits. The change is
    // still reported, followed by EN_MAXTEXT for the part cut off.
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"ab");
    SendMessageW(edit, EM_LIMITTEXT, 4, 0);
    SendMessageW(edit, EM_SETSEL, 2, 2);
    PutOnClipboard(L"12345\nsecond line");
    ClearEvents();
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(edit), L"ab12");
    EXPECT_EQ(CommandCodes(50), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
    // Selecting all four characters frees the whole limit. "xy" is then shorter than the room, so
    // the cut can only come from the line break.
    SendMessageW(edit, EM_SETSEL, 0, 4);
    PutOnClipboard(L"xy\r\nz");
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(edit), L"xy") << "the first line only";
}

TEST_F(EditTest, ReplaceSelectionKeepsOneUndoLevelOnlyWhenAsked) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"hello world");
    // Selects "world", positions 6 to 11. After the replacement the caret is behind the new text,
    // at 6 + 5 = 11.
    SendMessageW(edit, EM_SETSEL, 6, 11);
    EXPECT_TRUE(CommandCodes(50).empty()) << "selecting changes nothing";
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"there"));
    EXPECT_EQ(TextOf(edit), L"hello there");
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{11, 11}));
    EXPECT_EQ(CommandCodes(50), kOneChange);
    ASSERT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), L"hello world");
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{6, 11})) << "the selection comes back too";
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), L"hello there") << "undoing the undo redoes";

    SendMessageW(edit, EM_SETSEL, 0, 5);
    // With FALSE the replacement cannot be undone, and the undo state kept from the earlier one is
    // dropped as well.
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"bye"));
    EXPECT_EQ(TextOf(edit), L"bye there");
    EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
}

TEST_F(EditTest, TypingIsUndoneAsOneRun) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"x");
    SendMessageW(edit, EM_SETSEL, 1, 1);
    // Both letters must form a single undo step. If each had its own, one Ctrl+Z would leave "xy".
    Type(L"yz");
    Chord(VK_CONTROL, 'Z');
    EXPECT_EQ(TextOf(edit), L"x");
}

TEST_F(EditTest, EveryChangeNotifiesProgrammaticOnesToo) {
    HWND edit = MakeEdit();
    SetWindowTextW(edit, L"15");
    EXPECT_EQ(CommandCodes(50), kOneChange);
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{0, 0})) << "WM_SETTEXT puts the caret at the start";
    ClearEvents();
    // Setting the text left the caret at the start, where Backspace has nothing to delete.
    PressKey(VK_END);
    PressKey(VK_BACK);
    EXPECT_EQ(TextOf(edit), L"1");
    EXPECT_EQ(CommandCodes(50), kOneChange);
    ClearEvents();
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    // The first Delete already removed the remaining "1". This one finds an empty text and must
    // not send a second pair of notifications.
    PressKey(VK_DELETE);
    EXPECT_EQ(TextOf(edit), L"");
    EXPECT_EQ(CommandCodes(50), kOneChange) << "deleting past the end changes nothing";
    EXPECT_EQ(GetWindowTextLengthW(edit), 0);
}

TEST_F(EditTest, FocusNotifiesAndTheCaretBlinksOnTheClock) {
    HWND other = Make(WC_BUTTON, L"OK", BS_PUSHBUTTON, {200, 10, 260, 30}, 2);
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"");
    // Takes the focus away and gives it back, which produces the two notifications checked below
    // in that order.
    SetFocus(other);
    SetFocus(edit);
    present::RunUntilIdle();
    EXPECT_EQ(CommandCodes(50), (std::vector<UINT>{EN_KILLFOCUS, EN_SETFOCUS}));
    // Three pixels below the top of the text line, so that the sampled point lies inside the caret
    // and not on its upper end.
    int x = XOf(edit, 0), y = short(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))) + 3;
    // An empty rectangle grown by the client edge gets negative left and top values. Subtracting
    // them below turns client coordinates into the window coordinates PixelAt expects: with a 2
    // pixel edge, x 1 becomes 3.
    RECT edge{0, 0, 0, 0};
    AdjustWindowRectEx(&edge, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
    int wx = x - edge.left, wy = y - edge.top; // window coordinates of the caret
    EXPECT_EQ(PixelAt(edit, wx, wy), RGB(0, 0, 0)) << "caret shown";
    // One blink interval in milliseconds on the virtual clock, so the test does not wait in real
    // time. The second advance completes the cycle.
    user::AdvanceVirtualClock(530);
    present::RunUntilIdle();
    EXPECT_EQ(PixelAt(edit, wx, wy), Sys(COLOR_WINDOW)) << "caret hidden";
    user::AdvanceVirtualClock(530);
    present::RunUntilIdle();
    EXPECT_EQ(PixelAt(edit, wx, wy), RGB(0, 0, 0)) << "caret shown again";
}

// The keys to press and the selection they should leave. A collapsed selection, with `start` equal
// to `end`, is a caret position.
struct KeyCase {
    const char* name;
    std::vector<std::pair<UINT, UINT>> keys; // modifier (0 for none) and key
    DWORD start, end;
};

TEST_F(EditTest, ArrowsHomeAndEndMoveAndSelect) {
    // The cases share one edit, so each begins with Home or End to get rid of the selection left
    // by the one before. The words of "one two three" start at 0, 4 and 8, and its length is 13:
    // two word steps left from the end go 13, 8, 4. In "left collapses and steps" the caret is at
    // 12 after Shift+Left, and Left moves on to 11.
    const KeyCase cases[] = {
        {"shift right thrice",
         {{0, VK_HOME}, {VK_SHIFT, VK_RIGHT}, {VK_SHIFT, VK_RIGHT}, {VK_SHIFT, VK_RIGHT}},
         0,
         3},
        {"word right", {{0, VK_HOME}, {VK_CONTROL, VK_RIGHT}}, 4, 4},
        {"word left from the end", {{0, VK_END}, {VK_CONTROL, VK_LEFT}, {VK_CONTROL, VK_LEFT}}, 4, 4},
        {"shift home from the end", {{0, VK_END}, {VK_SHIFT, VK_HOME}}, 0, 13},
        {"shift end from the middle", {{0, VK_HOME}, {0, VK_RIGHT}, {VK_SHIFT, VK_END}}, 1, 13},
        {"left collapses and steps", {{0, VK_END}, {VK_SHIFT, VK_LEFT}, {0, VK_LEFT}}, 11, 11},
        {"left stops at the start", {{0, VK_HOME}, {0, VK_LEFT}}, 0, 0},
        {"right stops at the end", {{0, VK_END}, {0, VK_RIGHT}}, 13, 13},
    };
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"one two three");
    for (const KeyCase& c : cases) {
        for (auto [modifier, key] : c.keys) {
            if (modifier)
                KeyDown(modifier);
            PressKey(key);
            if (modifier)
                KeyUp(modifier);
        }
        EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{c.start, c.end})) << c.name;
    }
    EXPECT_EQ(TextOf(edit), L"one two three");
    EXPECT_TRUE(CommandCodes(50).empty());
}

TEST_F(EditTest, SetSelFollowsTheMinusOneRules) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"abcdef");
    // The text is 6 long. An end of -1 means the end of the text, reversed positions are swapped,
    // and positions past the end become 6. The last case depends on the one before it: a start of
    // -1 only drops the selection 2 to 4 and leaves the caret at 4, so the order must be kept.
    const struct {
        long start, end;
        DWORD wantStart, wantEnd;
    } cases[] = {{0, -1, 0, 6}, {5, 2, 2, 5}, {100, 200, 6, 6}, {2, 4, 2, 4}, {-1, 0, 4, 4}};
    for (auto c : cases) {
        SendMessageW(edit, EM_SETSEL, WPARAM(c.start), LPARAM(c.end));
        EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{c.wantStart, c.wantEnd})) << c.start << ", " << c.end;
    }
}

TEST_F(EditTest, AutoScrollKeepsTheCaretInViewAndPlainEditsRefuseOverflow) {
    // Only 50 pixels wide, so the 25 characters cannot all be visible and the edit has to scroll.
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"", RECT{10, 10, 60, 32});
    RECT client;
    GetClientRect(edit, &client);
    Type(L"the quick brown fox jumps");
    EXPECT_EQ(GetWindowTextLengthW(edit), 25);
    int caretX = XOf(edit, 25);
    EXPECT_GE(caretX, 0);
    EXPECT_LT(caretX, client.right) << "the end is in view";
    EXPECT_LT(XOf(edit, 0), 0) << "the start scrolled out";
    PressKey(VK_HOME);
    // Position 1, not 0, because the text starts after a one pixel margin.
    EXPECT_EQ(XOf(edit, 0), 1) << "home scrolls back";

    // Without ES_AUTOHSCROLL the edit accepts only what fits. How many characters that is depends
    // on the font, so the length is checked as a range and the end of the text against the client
    // width.
    HWND plain = MakeEdit(0, L"", RECT{10, 40, 60, 62});
    Type(L"the quick brown fox jumps");
    int length = GetWindowTextLengthW(plain);
    EXPECT_GT(length, 0);
    EXPECT_LT(length, 25) << "text wider than the control is refused";
    GetClientRect(plain, &client);
    EXPECT_LE(XOf(plain, size_t(length)), client.right);
}

TEST_F(EditTest, MouseClickDragAndDoubleClickSelect) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"alpha beta gamma");
    // Two kinds of target: `boundary` is the edge before character i, where a click sets the caret
    // to i, and `mid` is the middle of the character, which hits it clearly.
    auto mid = [&](size_t i) { return POINT{(XOf(edit, i) + XOf(edit, i + 1)) / 2, 8}; };
    auto boundary = [&](size_t i) { return POINT{XOf(edit, i), 8}; };
    present::Click(edit, boundary(3));
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{3, 3}));
    present::Drag(edit, boundary(1), boundary(8));
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{1, 8}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Character 7 is the "e" of "beta". The selection is expected to be 6 to 10, without the space
    // that follows the word.
    present::DoubleClick(edit, mid(7));
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{6, 10})) << "the word beta";
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL, L"stamp name");
    // Six characters, so the trailing space is copied too. It shows up again at the end of
    // "namestamp ".
    SendMessageW(edit, EM_SETSEL, 0, 6);
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), L"stamp ");
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(TextOf(edit), L"name");
    // The cut left the caret at the start, so it is moved to the end first; otherwise the paste
    // would go before "name".
    PressKey(VK_END);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(edit), L"namestamp ");
    Chord(VK_CONTROL, 'A');
    EXPECT_EQ(Sel(edit), (std::pair<DWORD, DWORD>{0, 10}));
    // Deletes the selected text, which Ctrl+A has just extended to all 10 characters.
    SendMessageW(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(TextOf(edit), L"");
}

TEST_F(EditTest, ReadOnlyPasswordAndNumberStylesRestrictInput) {
    HWND readOnly = MakeEdit(ES_AUTOHSCROLL | ES_READONLY, L"/images/a.bmp");
    Type(L"x");
    PressKey(VK_BACK);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(readOnly), L"/images/a.bmp");
    // Refused input must not be reported as a change either.
    EXPECT_TRUE(CommandCodes(50).empty());

    HWND number = MakeEdit(ES_AUTOHSCROLL | ES_NUMBER);
    Type(L"1a2-");
    EXPECT_EQ(TextOf(number), L"12");

    HWND password = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, L"secret");
    // A known text is placed on the clipboard first, so a refused copy can be recognised by that
    // text still being there.
    PutOnClipboard(L"kept");
    Chord(VK_CONTROL, 'A');
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), L"kept") << "a password is never copied";
    EXPECT_EQ(TextOf(password), L"secret") << "only its display is masked";
}

} // namespace
} // namespace controlstest
