// The window menu from the keyboard, as a window without a window manager gets it: Alt+Space opens
// Restore, Move, Size, Minimize, Maximize and Close with what the window's state allows, a letter
// chooses, and Move and Size go on with the arrow keys, Enter and Escape.
#include "tests/user/fixture.h"

using namespace usertest;

namespace {

// The rectangle each framed window starts from, 300 by 200; Restore and Escape must bring back
// exactly this one, and the expected moves and sizes are counted from it.
constexpr RECT kNormal{100, 100, 400, 300};

// Runs the queue dry after each key, so that its effect is complete before the next key or check.
void Press(UINT vk) {
    user::InputKey(vk, true);
    user::InputKey(vk, false);
    user::RunUntilIdle();
}

// An item of the window menu as it opened: its text and whether it can be chosen.
struct Item {
    // Kept raw, with the & before the letter that chooses the item and the tab before its
    // shortcut.
    std::wstring text;
    bool enabled;
    bool operator==(const Item&) const = default;
};
void PrintTo(const Item& i, std::ostream* os) {
    *os << std::string(i.text.begin(), i.text.end()) << (i.enabled ? "" : " (grey)");
}

// Opening a menu fills the fixture from two sides: the handler set by Framed reads the items on
// WM_INITMENUPOPUP, and the hook set by Open notes where the popup stands. Both keep the values of
// the last menu opened, so a test must check Open's result before it looks at them.
class WindowMenu : public UserTest {
protected:
    HWND Framed(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        HWND w = TopLevel(style, kNormal, L"Framed");
        Recorder::Get().handlers[w] = [this](HWND, UINT msg, WPARAM wParam,
                                             LPARAM lParam) -> std::optional<LRESULT> {
            // The high word of lParam is non-zero when the popup is the window menu. The handler
            // only looks; nullopt leaves the message to its usual processing.
            if (msg == WM_INITMENUPOPUP)
                Read(reinterpret_cast<HMENU>(wParam), HIWORD(lParam) != 0);
            return std::nullopt;
        };
        // Keys go to the active window, so the window framed last is the one whose menu Open
        // brings up.
        SetActiveWindow(w);
        user::RunUntilIdle();
        return w;
    }
    // Alt+Space, then `keys` in the open menu; false when no menu loop ran.
    bool Open(std::vector<UINT> keys) {
        bool ran = false;
        // The menu runs its own loop inside the RunUntilIdle below, so keys meant for it have to
        // be sent from this hook. The lambda refers to locals of Open, which is why the previous
        // hook is put back before returning.
        user::ModalHook previous = user::SetModalHook([&](HWND popup) {
            ran = true;
            RECT r;
            GetWindowRect(popup, &r);
            // Noted before any key is sent, since a key may close the popup.
            popupAt_ = POINT{r.left, r.top};
            // Alt and Space are still down from opening the menu; they are released first so that
            // the keys that follow arrive as plain ones.
            user::InputKey(VK_SPACE, false);
            user::InputKey(VK_MENU, false);
            user::RunUntilIdle();
            for (UINT vk : keys)
                Press(vk);
        });
        user::InputKey(VK_MENU, true);
        user::InputKey(VK_SPACE, true);
        user::RunUntilIdle();
        user::SetModalHook(std::move(previous));
        return ran;
    }
    void Read(HMENU menu, bool system) {
        systemMenu_ = system;
        items_.clear();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION);
            UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
            // Separators are left out, so an index into items_ isn't a menu position.
            if (!(state & MF_SEPARATOR))
                items_.push_back({text, !(state & MF_GRAYED)});
        }
    }
    static RECT Rect(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }

    std::vector<Item> items_;
    bool systemMenu_ = false;
    POINT popupAt_{0, 0};
};

bool Same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

TEST_F(WindowMenu, AltSpaceOpensItUnderTheCaptionWithWhatTheStateAllows) {
    HWND w = Framed();
    ASSERT_TRUE(Open({VK_ESCAPE}));
    EXPECT_TRUE(systemMenu_) << "WM_INITMENUPOPUP says it is the window menu";
    EXPECT_EQ(items_, (std::vector<Item>{{L"&Restore", false},
                                         {L"&Move", true},
                                         {L"&Size", true},
                                         {L"Mi&nimize", true},
                                         {L"Ma&ximize", true},
                                         {L"&Close\tAlt+F4", true}}));
    // The client area's origin on screen marks the caption's lower left: the popup must share its
    // x, and its top must lie below the window's top edge but no lower than the client area.
    POINT client{0, 0};
    ClientToScreen(w, &client);
    EXPECT_EQ(popupAt_.x, client.x) << "at the caption's left end";
    EXPECT_GT(popupAt_.y, kNormal.top);
    EXPECT_LE(popupAt_.y, client.y);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_TRUE(Same(Rect(w), kNormal)) << "Escape chose nothing";

    // This style has a caption and a system menu but no sizing frame and no minimize or maximize
    // box, which greys those three items.
    HWND dialog = Framed(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    ASSERT_TRUE(Open({VK_ESCAPE}));
    EXPECT_EQ(items_, (std::vector<Item>{{L"&Restore", false},
                                         {L"&Move", true},
                                         {L"&Size", false},
                                         {L"Mi&nimize", false},
                                         {L"Ma&ximize", false},
                                         {L"&Close\tAlt+F4", true}}))
        << "a dialog frame neither sizes, minimizes nor maximizes";
    DestroyWindow(dialog);
    HWND plain = Framed(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    EXPECT_FALSE(Open({})) << "no WS_SYSMENU, no window menu";
    DestroyWindow(plain);
    DestroyWindow(w);
}

TEST_F(WindowMenu, ItsLettersMaximizeMinimizeRestoreAndClose) {
    HWND w = Framed();
    // The letter is the one after & in the item's text: X for "Ma&ximize", N for "Mi&nimize".
    ASSERT_TRUE(Open({'X'}));
    EXPECT_TRUE(IsZoomed(w));
    ASSERT_TRUE(Open({'R'}));
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_TRUE(Same(Rect(w), kNormal));
    ASSERT_TRUE(Open({'N'}));
    EXPECT_TRUE(IsIconic(w));
    ASSERT_TRUE(Open({'R'})) << "alone on the screen, the minimized window still takes the keys";
    EXPECT_FALSE(IsIconic(w));
    EXPECT_TRUE(Same(Rect(w), kNormal));
    EXPECT_EQ(GetFocus(), w) << "and takes its focus back";
    ASSERT_TRUE(Open({'C'}));
    EXPECT_FALSE(IsWindow(w)) << "Close closes it, as Alt+F4 does";
}

// Each arrow press counts 8 pixels. Moving right twice and down once turns 100, 100 into 116, 108.
// In sizing, the first arrow picks its edge and already moves it: left takes 100 to 92, and down
// then adds the bottom edge, 300 to 308. Enter keeps the result; Escape returns to kNormal.
TEST_F(WindowMenu, MoveAndSizeGoOnWithTheArrowKeys) {
    struct Case {
        const char* what;
        UINT item;
        std::vector<UINT> keys;
        RECT expected;
    } cases[] = {
        {"move right, right and down", 'M', {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {116, 108, 416, 308}},
        {"move, then Escape", 'M', {VK_LEFT, VK_UP, VK_ESCAPE}, kNormal},
        {"size: the first arrow takes the right edge",
         'S',
         {VK_RIGHT, VK_RIGHT, VK_RETURN},
         {100, 100, 416, 300}},
        {"size: the left edge, then the corner below it",
         'S',
         {VK_LEFT, VK_DOWN, VK_RETURN},
         {92, 100, 400, 308}},
        {"size, then Escape", 'S', {VK_UP, VK_UP, VK_ESCAPE}, kNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND w = Framed();
        // Only the menu has ended when this returns; the move or size goes on and takes the keys
        // pressed below.
        ASSERT_TRUE(Open({c.item}));
        // Leaves out the messages of opening the menu, so the checks below cover just the move or
        // size itself.
        ClearLog();
        for (UINT vk : c.keys)
            Press(vk);
        RECT r = Rect(w);
        EXPECT_TRUE(Same(r, c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_EQ(EntriesOf(w, WM_EXITSIZEMOVE).size(), 1u) << "the move or size ended";
        EXPECT_TRUE(EntriesOf(w, WM_KEYDOWN).empty()) << "its keys are not the window's";
        // One more arrow after Enter or Escape must leave the rectangle alone, which shows that
        // the mode is really over.
        Press(VK_LEFT);
        EXPECT_TRUE(Same(Rect(w), r)) << "after the end the arrows are the window's again";
        DestroyWindow(w);
    }
}

} // namespace
