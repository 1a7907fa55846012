// Menus: building and editing, queries, destruction, tracked pop-ups driven by mouse and keyboard,
// the menu bar of a window, long menus, and the look of an open pop-up.
#include "tests/dialogs/dialog_fixture.h"

#include "platform/user/presenter.h"

namespace dlgtest {
namespace {

using present::ModalScripts;

// An owner window that records the menu messages it receives.
struct MenuLog {
    std::vector<UINT> commands;    // WM_COMMAND identifiers, as dispatched
    std::vector<HMENU> initPopups; // WM_INITMENUPOPUP
    std::vector<UINT> selections;  // WM_MENUSELECT item identifiers
};
// Global because OwnerProc has no other way to reach the running test. SetUp empties it, and a
// test that goes through several cases has to empty it itself.
MenuLog g_log;

// Only listens: each message still goes on to DefWindowProcW, which does the menu bar's work.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
        g_log.commands.push_back(LOWORD(wParam));
    else if (msg == WM_INITMENUPOPUP)
        g_log.initPopups.push_back(reinterpret_cast<HMENU>(wParam));
    else if (msg == WM_MENUSELECT)
        g_log.selections.push_back(LOWORD(wParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Besides the owner window it keeps a balance of menus: the count taken in SetUp must be reached
// again after TearDown. A test therefore has to destroy every menu it builds, or leave it attached
// to the owner window, whose destruction takes the menu bar along.
class MenuTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        WNDCLASSW wc{};
        // The class outlives a single test, so it is registered by the first one only; a second
        // registration under the same name would fail the assertion.
        if (!GetClassInfoW(nullptr, L"DlgMenuOwner", &wc)) {
            wc.style = CS_GLOBALCLASS;
            wc.lpfnWndProc = OwnerProc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = L"DlgMenuOwner";
            ASSERT_NE(RegisterClassW(&wc), 0);
        }
        g_log = {};
        // Taken before the test builds a menu, and so the base for both the leak check and the
        // counts inside tests.
        menus_ = user::LiveMenuCount();
    }
    void TearDown() override {
        // Must come before the count, because destroying the window also destroys the menu bar set
        // on it.
        if (owner_)
            DestroyWindow(owner_);
        DialogTest::TearDown();
        EXPECT_EQ(user::LiveMenuCount(), menus_) << "menus leaked";
    }
    // Created on first use, so tests that only edit menus run without a window. Later calls return
    // the same handle.
    HWND MenuOwner() {
        if (!owner_)
            owner_ = CreateWindowExW(0, L"DlgMenuOwner", L"Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                     420, 300, nullptr, nullptr, nullptr, nullptr);
        return owner_;
    }
    size_t menus_ = 0;
    HWND owner_ = nullptr;
};

// A file-like pop-up: Open, a separator, a grayed Print, a checked Wrap and the sub-menu Recent.
HMENU BuildPopup() {
    // The positions used throughout the tests are 0 Open (101), 1 separator, 2 Print (102,
    // grayed), 3 Wrap (103, checked) and 4 Recent with First (201) and Second (202).
    HMENU recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING, 201, L"&First");
    AppendMenuW(recent, MF_STRING, 202, L"&Second");
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 101, L"&Open...\tCtrl+O");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING | MF_GRAYED, 102, L"&Print");
    AppendMenuW(popup, MF_STRING | MF_CHECKED, 103, L"&Wrap");
    // From here on the sub-menu belongs to the pop-up: destroying the pop-up destroys both. The
    // caller has to destroy the returned menu or attach it to another one.
    AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"&Recent");
    return popup;
}

// The flags say whether item is a position or a command identifier. Text beyond 63 characters is
// cut off, and the zeroed buffer gives an empty string if nothing is written.
std::wstring StringOf(HMENU menu, UINT item, UINT flags) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, item, text, 64, flags);
    return text;
}

// Clicks the centre of an item of an open pop-up (or of a menu bar).
void ClickItem(HWND window, HMENU menu, UINT position) {
    RECT r;
    ASSERT_TRUE(GetMenuItemRect(window, menu, position, &r))
        << "item " << position << " is not on the screen";
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // GetMenuItemRect answers in screen coordinates, but a click is given relative to its target
    // window. With a null window the desktop is the target, which suits a sub-menu whose window
    // handle the caller doesn't have.
    HWND target = window ? window : GetDesktopWindow();
    ScreenToClient(target, &p);
    present::Click(target, p);
}

// Moves the mouse without pressing, with the desktop as target so that the item may belong to any
// open pop-up.
void HoverItem(HMENU menu, UINT position) {
    RECT r;
    ASSERT_TRUE(GetMenuItemRect(nullptr, menu, position, &r));
    present::MoveMouse(GetDesktopWindow(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Items are addressed in both ways: by position, and by command, which also searches sub-menus.
// Unknown positions or identifiers give -1, as does asking a sub-menu for its identifier.
TEST_F(MenuTest, ItemsCountsIdsStringsAndStates) {
    HMENU popup = BuildPopup();
    EXPECT_EQ(GetMenuItemCount(popup), 5);
    EXPECT_EQ(GetMenuItemID(popup, 0), 101u);
    EXPECT_EQ(GetMenuItemID(popup, 1), 0u) << "a separator";
    EXPECT_EQ(GetMenuItemID(popup, 4), UINT(-1)) << "a sub-menu";
    EXPECT_EQ(GetMenuItemID(popup, 9), UINT(-1));
    EXPECT_EQ(StringOf(popup, 0, MF_BYPOSITION), L"&Open...\tCtrl+O");
    EXPECT_EQ(StringOf(popup, 202, MF_BYCOMMAND), L"&Second") << "by command looks into sub-menus";
    wchar_t small[4];
    // A buffer of four characters takes three and the terminator, and the return value counts only
    // the three. The ampersand is part of the text.
    EXPECT_EQ(GetMenuStringW(popup, 101, small, 4, MF_BYCOMMAND), 3);
    EXPECT_STREQ(small, L"&Op");
    EXPECT_EQ(GetMenuState(popup, 102, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(popup, 103, MF_BYCOMMAND), UINT(MF_CHECKED));
    // For an item with a sub-menu the high byte of the low word holds the number of items in it,
    // here the two of Recent, next to the MF_POPUP flag.
    EXPECT_EQ(GetMenuState(popup, 4, MF_BYPOSITION), UINT(MF_POPUP | (2 << 8)));
    // The return value is the state before the call. The first call reports grayed, and the
    // second, identical one reports enabled, which shows that the first took effect.
    EXPECT_EQ(EnableMenuItem(popup, 102, MF_ENABLED), UINT(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(popup, 102, MF_ENABLED), UINT(MF_ENABLED));
    EXPECT_EQ(CheckMenuItem(popup, 103, MF_UNCHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(popup, 999, MF_CHECKED), DWORD(-1));
    EXPECT_EQ(GetMenuState(popup, 999, MF_BYCOMMAND), UINT(-1));
    EXPECT_TRUE(DestroyMenu(popup));
}

// Starting with a, c: b goes in at position 1, "first" goes before command 1, and position -1
// appends "last". An unknown command as the place to insert fails and changes nothing, so the
// order is first, a, b, c, last.
TEST_F(MenuTest, InsertModifyRemoveAndDelete) {
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"a");
    AppendMenuW(menu, MF_STRING, 3, L"c");
    EXPECT_TRUE(InsertMenuW(menu, 1, MF_BYPOSITION | MF_STRING, 2, L"b"));
    EXPECT_TRUE(InsertMenuW(menu, 1, MF_BYCOMMAND | MF_STRING, 0, L"first"));
    EXPECT_TRUE(InsertMenuW(menu, UINT(-1), MF_BYPOSITION | MF_STRING, 4, L"last"));
    EXPECT_FALSE(InsertMenuW(menu, 77, MF_BYCOMMAND | MF_STRING, 5, L"x"));
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        texts.push_back(StringOf(menu, UINT(i), MF_BYPOSITION));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"first", L"a", L"b", L"c", L"last"}));
    // The item is found by its old identifier 3 and takes the new identifier 30, while its
    // position 3 stays the same.
    EXPECT_TRUE(ModifyMenuW(menu, 3, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 30, L"C"));
    EXPECT_EQ(GetMenuItemID(menu, 3), 30u);
    EXPECT_EQ(GetMenuState(menu, 30, MF_BYCOMMAND), UINT(MF_GRAYED));
    HMENU sub = CreatePopupMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"sub");
    // The list has five items, so the sub-menu sits at position 5. It is attached twice to compare
    // the two calls: the first removal leaves the handle usable, the second destroys the menu.
    EXPECT_TRUE(RemoveMenu(menu, 5, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub)) << "RemoveMenu keeps the pop-up";
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"sub");
    EXPECT_TRUE(DeleteMenu(menu, 5, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub)) << "DeleteMenu destroys the pop-up";
    // A destroyed handle is refused as a sub-menu, so the menu can't come to hold a dead one.
    EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"stale"));
    EXPECT_FALSE(DeleteMenu(menu, 99, MF_BYCOMMAND));
    EXPECT_TRUE(DestroyMenu(menu));
    // Destroying a menu makes its handle invalid: a second DestroyMenu fails and the item count is
    // -1.
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST_F(MenuTest, DestroyMenuTakesItsPopupsAlong) {
    HMENU popup = BuildPopup();
    // Fetched before the destruction, since the parent can't be asked for it afterwards.
    HMENU recent = GetSubMenu(popup, 4);
    EXPECT_EQ(user::LiveMenuCount(), menus_ + 2);
    DestroyMenu(popup);
    EXPECT_FALSE(IsMenu(recent));
    EXPECT_EQ(user::LiveMenuCount(), menus_);
}

struct TrackCase {
    const char* name;
    // Runs inside the menu loop and plays the user. It gets both the pop-up's window, for clicks
    // and visibility, and the menu itself, for item positions.
    std::function<void(HWND popupWindow, HMENU popup)> script;
    // The identifier that TrackPopupMenuEx returns because of TPM_RETURNCMD; 0 means that nothing
    // was chosen.
    UINT expected;
};
// Failure messages and test listings name the case instead of dumping its bytes.
void PrintTo(const TrackCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackTest : public MenuTest, public ::testing::WithParamInterface<TrackCase> {};

// TrackPopupMenuEx blocks until the script has made a choice or cancelled. Whichever way the menu
// closes, the same clean-up is expected: no command in the owner's queue, no menu window left and
// the mouse capture released.
TEST_P(TrackTest, ChoosesByMouseAndKeyboard) {
    HMENU popup = BuildPopup();
    ModalScripts scripts;
    scripts.Then([&](HWND window) { GetParam().script(window, popup); });
    UINT result = UINT(TrackPopupMenuEx(popup, TPM_RETURNCMD, 100, 100, MenuOwner(), nullptr));
    EXPECT_EQ(result, GetParam().expected);
    // Gives a wrongly posted WM_COMMAND the chance to arrive; without it the empty log would prove
    // nothing.
    present::RunUntilIdle();
    EXPECT_TRUE(g_log.commands.empty()) << "TPM_RETURNCMD posts no command";
    // "#32768" is the system's window class for pop-up menus.
    EXPECT_EQ(FindWindowW(L"#32768", nullptr), nullptr) << "the pop-up windows are gone";
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyMenu(popup);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, TrackTest,
    ::testing::Values(TrackCase{"ClickAnItem", [](HWND w, HMENU m) { ClickItem(w, m, 0); }, 101},
                      TrackCase{"GrayedAndSeparatorDoNotChoose",
                                [](HWND w, HMENU m) {
                                    // Neither click may choose or close anything: the window is
                                    // still visible afterwards, and only Escape ends the loop with
                                    // 0.
                                    ClickItem(w, m, 2);
                                    ClickItem(w, m, 1);
                                    EXPECT_TRUE(IsWindowVisible(w));
                                    present::PressKey(VK_ESCAPE);
                                },
                                0},
                      TrackCase{"ArrowsSkipTheSeparator",
                                [](HWND, HMENU) {
                                    // The first Down selects Open, the second jumps over the
                                    // separator to the grayed Print, and the third reaches Wrap. A
                                    // grayed item can thus be selected, though not chosen; had
                                    // Print been skipped too, Enter would not have given 103.
                                    for (UINT vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
                                        present::PressKey(vk);
                                },
                                103},
                      TrackCase{"UpWrapsToTheLastItem",
                                [](HWND, HMENU) {
                                    // With nothing selected, Up goes to the last item, Recent.
                                    // Right opens its sub-menu on First, Down moves to Second and
                                    // Enter gives 202.
                                    for (UINT vk : {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN})
                                        present::PressKey(vk);
                                },
                                202},
                      TrackCase{"Mnemonic", [](HWND, HMENU) { present::Type(L"w"); }, 103},
                      TrackCase{"MnemonicOpensTheSubMenu", [](HWND, HMENU) { present::Type(L"rs"); }, 202},
                      // Keys as a keyboard gives them: the loop itself makes their characters.
                      TrackCase{"LetterKeyChooses", [](HWND, HMENU) { present::PressKey('W'); }, 103},
                      TrackCase{"LetterKeysOpenTheSubMenuAndChoose",
                                [](HWND, HMENU) {
                                    present::PressKey('R');
                                    present::PressKey('S');
                                },
                                202},
                      TrackCase{"HoverOpensTheSubMenuAndClickChooses",
                                [](HWND, HMENU m) {
                                    // No press is needed to open the sub-menu. Its window is not
                                    // the one given to the script, so the click goes through the
                                    // desktop.
                                    HoverItem(m, 4);
                                    HMENU recent = GetSubMenu(m, 4);
                                    ClickItem(nullptr, recent, 0);
                                },
                                201},
                      TrackCase{"EscapeClosesOnlyTheSubMenu",
                                [](HWND w, HMENU) {
                                    // After Escape the selection is back on Recent, the last item,
                                    // so Down wraps to Open and Enter gives 101. If Escape had
                                    // closed the whole menu, the result would have been 0.
                                    present::Type(L"r");
                                    present::PressKey(VK_ESCAPE);
                                    EXPECT_TRUE(IsWindowVisible(w));
                                    for (UINT vk : {VK_DOWN, VK_RETURN})
                                        present::PressKey(vk);
                                },
                                101},
                      TrackCase{"ClickOutsideCancels",
                                [](HWND w, HMENU) {
                                    // A point 30 pixels beyond the lower right corner lies outside
                                    // the only open pop-up.
                                    RECT r;
                                    GetWindowRect(w, &r);
                                    present::Click(GetDesktopWindow(), POINT{r.right + 30, r.bottom + 30});
                                },
                                0},
                      TrackCase{"CloseCancels", [](HWND w, HMENU) { PostMessageW(w, WM_CLOSE, 0, 0); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Without TPM_RETURNCMD the return value only reports success, and the choice reaches the owner as
// a posted WM_COMMAND. The log must be empty right after the call and hold 103 once the queue has
// been run.
TEST_F(MenuTest, ChosenCommandIsPostedToTheOwner) {
    HMENU popup = BuildPopup();
    ModalScripts scripts;
    scripts.Then([&](HWND window) { ClickItem(window, popup, 3); });
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 300, 300, 0, MenuOwner(), nullptr));
    EXPECT_EQ(g_log.initPopups, std::vector<HMENU>{popup});
    EXPECT_TRUE(g_log.commands.empty()) << "posted, not sent";
    present::RunUntilIdle();
    EXPECT_EQ(g_log.commands, std::vector<UINT>{103});
    // Checked first, because back() on an empty vector is undefined.
    EXPECT_FALSE(g_log.selections.empty());
    EXPECT_EQ(g_log.selections.back(), 103u);
    DestroyMenu(popup);
}

// With these flags the point names the right and bottom edges of the pop-up, so it extends to the
// left of 300 and upwards from 280.
TEST_F(MenuTest, PopupIsPlacedByTheAlignmentFlags) {
    HMENU popup = BuildPopup();
    RECT placed{};
    ModalScripts scripts;
    scripts.Then([&](HWND window) {
        // The rectangle has to be read while the menu is open, as the window is gone when
        // TrackPopupMenu returns.
        GetWindowRect(window, &placed);
        present::PressKey(VK_ESCAPE);
    });
    TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 300, 280, 0, MenuOwner(), nullptr);
    EXPECT_EQ(placed.right, 300);
    EXPECT_EQ(placed.bottom, 280);
    DestroyMenu(popup);
}

// 300 items don't fit into one column of the screen. The menu has to start new columns to the
// right, and still stay within the height and width of the screen.
TEST_F(MenuTest, HundredsOfItemsWrapIntoColumnsOnTheScreen) {
    HMENU popup = CreatePopupMenu();
    for (int i = 0; i < 300; ++i)
        AppendMenuW(popup, MF_STRING, UINT_PTR(24500 + i), (L"Stamp " + std::to_wstring(i)).c_str());
    ModalScripts scripts;
    scripts.Then([&](HWND window) {
        RECT w, first, last;
        GetWindowRect(window, &w);
        EXPECT_LE(w.bottom - w.top, GetSystemMetrics(SM_CYSCREEN));
        GetMenuItemRect(nullptr, popup, 0, &first);
        GetMenuItemRect(nullptr, popup, 299, &last);
        EXPECT_GT(last.left, first.left) << "later items continue in another column";
        EXPECT_LE(last.right, GetSystemMetrics(SM_CXSCREEN));
        // A click in a later column must find the right item: position 250 carries 24500 + 250 =
        // 24750.
        ClickItem(window, popup, 250);
    });
    EXPECT_EQ(UINT(TrackPopupMenuEx(popup, TPM_RETURNCMD, 0, 0, MenuOwner(), nullptr)), 24750u);
    DestroyMenu(popup);
}

// Adds a bar with File (the pop-up of BuildPopup), Edit with Undo and Cut, and Help, which is a
// plain command without a pop-up. The bar isn't attached here. Each test sets it on the owner
// window, which then destroys it, or has to destroy it itself.
class MenuBarTest : public MenuTest {
protected:
    void SetUp() override {
        // Runs first, so that the count of menus is taken before the bar and its pop-ups exist and
        // they take part in the leak check.
        MenuTest::SetUp();
        bar_ = CreateMenu();
        AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup()), L"&File");
        HMENU edit = CreatePopupMenu();
        AppendMenuW(edit, MF_STRING, 301, L"&Undo");
        AppendMenuW(edit, MF_STRING, 302, L"&Cut");
        AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
        AppendMenuW(bar_, MF_STRING, 400, L"&Help");
    }
    HMENU bar_ = nullptr;
};

// The window keeps its size, so the bar's height comes out of the client area and returns to it
// when the bar is taken off.
TEST_F(MenuBarTest, BarTakesRoomAboveTheClientArea) {
    HWND hwnd = MenuOwner();
    RECT before, after;
    GetClientRect(hwnd, &before);
    ASSERT_TRUE(SetMenu(hwnd, bar_));
    EXPECT_EQ(GetMenu(hwnd), bar_);
    GetClientRect(hwnd, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    RECT item, window;
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar_, 0, &item));
    GetWindowRect(hwnd, &window);
    // The client origin in screen coordinates makes it comparable with the item's rectangle, which
    // is in screen coordinates too.
    POINT clientOrigin{0, 0};
    ClientToScreen(hwnd, &clientOrigin);
    EXPECT_EQ(item.bottom, clientOrigin.y) << "the bar sits right above the client area";
    EXPECT_GT(item.top, window.top);
    EXPECT_TRUE(SetMenu(hwnd, nullptr));
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    // SetMenu with null only detaches the bar. No window owns it now, so the test has to destroy
    // it, or TearDown would report a leak.
    DestroyMenu(bar_);
}

// The first click opens File and the script chooses Open from it, giving 101. Help has no pop-up,
// so the second click gives its command 400 directly, and no script is queued for it.
TEST_F(MenuBarTest, ClickingABarItemOpensItsPopup) {
    HWND hwnd = MenuOwner();
    SetMenu(hwnd, bar_);
    present::RunUntilIdle();
    ModalScripts scripts;
    scripts.Then([&](HWND window) {
        RECT item, popup;
        GetMenuItemRect(hwnd, bar_, 0, &item);
        GetWindowRect(window, &popup);
        EXPECT_EQ(popup.left, item.left);
        EXPECT_EQ(popup.top, item.bottom) << "the pop-up opens under its bar item";
        // The sub-menu of the bar is passed here, since the positions in the open window are those
        // of the File pop-up.
        ClickItem(window, GetSubMenu(bar_, 0), 0);
    });
    ClickItem(hwnd, bar_, 0);
    present::RunUntilIdle();
    EXPECT_EQ(g_log.commands, std::vector<UINT>{101});
    ClickItem(hwnd, bar_, 2);
    present::RunUntilIdle();
    EXPECT_EQ(g_log.commands, (std::vector<UINT>{101, 400})) << "a command on the bar itself";
}

TEST_F(MenuBarTest, AltMnemonicOpensAndArrowsMoveAlongTheBar) {
    HWND hwnd = MenuOwner();
    SetMenu(hwnd, bar_);
    SetFocus(hwnd);
    ModalScripts scripts;
    scripts.Then([&](HWND) {
        present::PressKey(VK_RIGHT); // File -> Edit, its first item selected
        present::PressKey(VK_DOWN);  // Undo -> Cut
        present::PressKey(VK_RETURN);
    });
    // Stands for Alt+F, built by hand and dispatched to the window, so no key has to be held down.
    // The default window procedure turns it into the menu command that opens File.
    MSG msg{hwnd, WM_SYSCHAR, L'f', 0, 0, {0, 0}};
    DispatchMessageW(&msg);
    present::RunUntilIdle();
    EXPECT_EQ(g_log.commands, std::vector<UINT>{302});
}

// The open pop-up of the running menu loop, NULL while only a title is chosen.
HWND OpenPopup() {
    return present::FindByClass(nullptr, L"#32768");
}

// Both ways lead into the same state, in which a title is chosen and no pop-up is open. The script
// then walks the levels: Down opens File, Escape returns to the title, Right moves to Edit, Enter
// opens it, and two Escapes close first the pop-up and then the menu mode.
TEST_F(MenuBarTest, F10AndAltAloneChooseTheFirstTitleAndEscapeStepsBackToIt) {
    struct Case {
        const char* what;
        std::function<void()> enter;
    } cases[] = {
        {"F10", [] { present::PressKey(VK_F10); }},
        {"Alt alone",
         [] {
             // Alt counts as a tap only because nothing happens between its press and its release.
             present::KeyDown(VK_MENU);
             present::KeyUp(VK_MENU);
         }},
    };
    HWND hwnd = MenuOwner();
    SetMenu(hwnd, bar_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFocus(hwnd);
        // Both cases compare the complete list of opened pop-ups, so entries from the first must
        // not remain for the second.
        g_log = {};
        ModalScripts scripts;
        scripts.Then([&](HWND) {
            EXPECT_EQ(OpenPopup(), nullptr) << "a title is chosen, nothing opens yet";
            // While a title is chosen the capture is held by the window with the bar, which tells
            // this state from a closed menu, where the capture is null.
            EXPECT_EQ(GetCapture(), hwnd);
            present::PressKey(VK_DOWN);
            ASSERT_NE(OpenPopup(), nullptr);
            EXPECT_EQ(g_log.initPopups, std::vector<HMENU>{GetSubMenu(bar_, 0)});
            present::PressKey(VK_ESCAPE);
            EXPECT_EQ(OpenPopup(), nullptr) << "Escape goes back to the title";
            EXPECT_EQ(GetCapture(), hwnd) << "and the menu loop goes on";
            present::PressKey(VK_RIGHT);
            present::PressKey(VK_RETURN);
            // The list still ends with the Edit menu as its second entry, so moving Right along
            // the titles opened nothing by itself.
            EXPECT_EQ(g_log.initPopups, (std::vector<HMENU>{GetSubMenu(bar_, 0), GetSubMenu(bar_, 1)}));
            present::PressKey(VK_ESCAPE);
            present::PressKey(VK_ESCAPE);
        });
        c.enter();
        present::RunUntilIdle();
        // If the key had not started a loop, the script and all its checks would simply not have
        // run. This makes that case fail.
        EXPECT_EQ(scripts.Pending(), 0u) << "menu mode was entered";
        EXPECT_TRUE(scripts.Unscripted().empty()) << "a second Escape left menu mode";
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(g_log.commands.empty());
    }
}

// Anything between the press and the release of Alt makes it a modifier and no longer a tap, so
// the release must not choose a title.
TEST_F(MenuBarTest, AltWithAnotherKeyOrAClickEntersNoMenuMode) {
    struct Case {
        const char* what;
        std::function<void()> between;
    } cases[] = {
        {"Shift", [] { present::PressKey(VK_SHIFT); }},
        {"a key without a mnemonic", [] { present::PressKey('Q'); }},
        {"a click",
         [this] {
             present::Click(MenuOwner(), POINT{20, 20});
         }},
        // A window manager's Alt+drag: the press never reaches the host, the window's move does.
        {"a press the window system kept",
         [] {
             // Tells the program that the window system took the input for itself. No mouse
             // message arrives in this case, so the waiting Alt has to be cancelled through this
             // call.
             user::InputKeptByWindowSystem();
             present::RunUntilIdle();
         }},
    };
    HWND hwnd = MenuOwner();
    SetMenu(hwnd, bar_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFocus(hwnd);
        // Deliberately without a script: a menu loop that started by mistake would show up in
        // Unscripted.
        ModalScripts scripts;
        present::KeyDown(VK_MENU);
        c.between();
        present::KeyUp(VK_MENU);
        present::RunUntilIdle();
        EXPECT_TRUE(scripts.Unscripted().empty()) << "no menu loop ran";
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

// Alt+E, then the letter of an item pressed as a key (not typed as text): that item.
TEST_F(MenuBarTest, ALetterKeyInTheOpenPopupChoosesItsItem) {
    HWND hwnd = MenuOwner();
    SetMenu(hwnd, bar_);
    SetFocus(hwnd);
    ModalScripts scripts;
    // The keys that opened the menu are still down when the loop starts, so the script releases
    // them first. Neither release may choose an item or close the pop-up; then C finds Cut, 302.
    scripts.Then([&](HWND) {
        present::KeyUp('E');
        present::KeyUp(VK_MENU);
        present::PressKey('C');
    });
    present::KeyDown(VK_MENU);
    present::KeyDown('E');
    present::RunUntilIdle();
    EXPECT_EQ(g_log.commands, std::vector<UINT>{302});
    EXPECT_EQ(OpenPopup(), nullptr);
}

// Alt+E opens Edit; the release of Alt inside the loop leaves it open instead of choosing a title.
TEST_F(MenuBarTest, AltMnemonicKeepsItsPopupOpenWhenAltIsReleased) {
    HWND hwnd = MenuOwner();
    SetMenu(hwnd, bar_);
    SetFocus(hwnd);
    ModalScripts scripts;
    bool openAfterRelease = false;
    scripts.Then([&](HWND) {
        present::KeyUp('E');
        present::KeyUp(VK_MENU);
        // Read inside the loop, since Enter closes the pop-up. Enter takes the item that was
        // selected on opening, the first one, Undo with 301.
        openAfterRelease = OpenPopup() != nullptr;
        present::PressKey(VK_RETURN);
    });
    present::KeyDown(VK_MENU);
    present::KeyDown('E');
    present::RunUntilIdle();
    EXPECT_TRUE(openAfterRelease);
    EXPECT_EQ(g_log.commands, std::vector<UINT>{301});
    // Edit is the only pop-up that opened, so the release of Alt did not move on to another title.
    EXPECT_EQ(g_log.initPopups, std::vector<HMENU>{GetSubMenu(bar_, 1)});
}

TEST_F(MenuTest, ScreenshotOfAnOpenPopup) {
    HMENU popup = BuildPopup();
    ModalScripts scripts;
    scripts.Then([&](HWND window) {
        // The three moves open Recent, select an item in it, and return to Wrap in the first
        // pop-up. The picture is thus taken after a change of selection, and one Escape is enough
        // to end the menu.
        HoverItem(popup, 4);
        HoverItem(GetSubMenu(popup, 4), 1);
        HoverItem(popup, 3);
        ScreenshotFile file("popup_menu.png");
        std::string error;
        EXPECT_TRUE(present::SaveWindowPng(window, file.path(), &error)) << error;
        gdi::Surface shot = present::CaptureWindow(window);
        RECT item;
        GetMenuItemRect(nullptr, popup, 3, &item);
        RECT w;
        GetWindowRect(window, &w);
        // Item rectangles are in screen coordinates and the picture starts at the window's corner,
        // hence the subtraction. The pixel lies inside the item, 4 from its right edge and 2 below
        // its top.
        EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(item.right - 4 - w.left, item.top + 2 - w.top)),
                  GetSysColor(COLOR_HIGHLIGHT))
            << "the selected item is highlighted";
        // Second row of the picture, near the right end, where the light edge of the raised frame
        // runs.
        EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(w.right - w.left - 5, 1)), GetSysColor(COLOR_3DHILIGHT))
            << "the raised frame";
        present::PressKey(VK_ESCAPE);
    });
    TrackPopupMenuEx(popup, TPM_RETURNCMD, 120, 80, MenuOwner(), nullptr);
    DestroyMenu(popup);
}

} // namespace
} // namespace dlgtest

namespace dlgtest {
namespace {

// One pixel, the top left corner of the Edit title, is compared in three pictures: before the menu
// opens, while it is open and after it has closed. The pressed look puts the shadow colour there,
// and the menu colour has to come back afterwards.
TEST_F(MenuBarTest, ScreenshotOfTheBarWithAnOpenItem) {
    HWND hwnd = MenuOwner();
    SetMenu(hwnd, bar_);
    present::RunUntilIdle();
    RECT bar;
    GetMenuItemRect(hwnd, bar_, 1, &bar);
    RECT window;
    GetWindowRect(hwnd, &window);
    gdi::Surface closed = present::CaptureWindow(hwnd);
    EXPECT_EQ(gdi::ColorrefFromPixel(closed.At(bar.left - window.left, bar.top - window.top)),
              GetSysColor(COLOR_MENU));
    ModalScripts scripts;
    scripts.Then([&](HWND) {
        // The picture is taken of the window with the bar, not of the pop-up whose handle the
        // script receives.
        gdi::Surface open = present::CaptureWindow(hwnd);
        EXPECT_EQ(gdi::ColorrefFromPixel(open.At(bar.left - window.left, bar.top - window.top)),
                  GetSysColor(COLOR_3DSHADOW))
            << "the open bar item is drawn pressed";
        ScreenshotFile file("menu_bar.png");
        EXPECT_TRUE(present::SaveWindowPng(hwnd, file.path()));
        present::PressKey(VK_ESCAPE); // back to the title
        present::PressKey(VK_ESCAPE);
    });
    // The script runs during this click, so the next capture shows the bar after the menu loop has
    // ended.
    ClickItem(hwnd, bar_, 1);
    gdi::Surface after = present::CaptureWindow(hwnd);
    EXPECT_EQ(gdi::ColorrefFromPixel(after.At(bar.left - window.left, bar.top - window.top)),
              GetSysColor(COLOR_MENU))
        << "the bar is painted closed again";
}

} // namespace
} // namespace dlgtest
