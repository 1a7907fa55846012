// SDL events made by hand, translated into the window manager's input and checked as the messages
// a window receives. No display is needed.
#include "platform/present/headless.h"
#include "platform/present/sdl_events.h"
#include "tests/present/recording_window.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The one SDL window id that the fixture's lookup resolves; kShownId + 1 therefore serves as an
// unknown window.
constexpr Uint32 kShownId = 42;

// Holds a top-level window with one child and passes hand-made SDL events through the translator.
// Tests then compare the messages that the recording windows collected.
class SdlEvents : public testing::Test {
protected:
    void SetUp() override {
        top = windows.TopLevel(L"Shown", 200, 100, 300, 200);
        child = windows.Child(top, 1, L"", 10, 10, 100, 100);
        RECT frame;
        GetWindowRect(top, &frame);
        origin = {frame.left, frame.top};
        // Drops whatever creating and showing the windows recorded, so a test can compare the
        // whole list for equality.
        windows.messages.clear();
    }

    bool Translate(const SDL_Event& event) {
        // The translator asks this callback which window an SDL id stands for. The answer is the
        // window plus the screen position of its corner, to which the event's coordinates are
        // relative; false means the id is unknown.
        bool handled = translator.Translate(event, [&](Uint32 id, present::EventTarget* target) {
            if (id != kShownId)
                return false;
            *target = {top, origin};
            return true;
        });
        // Delivers queued input before the caller looks at the recorded messages.
        user::RunUntilIdle();
        return handled;
    }

    // SDL reports the pointer relative to the SDL window, whose corner is the frame's corner.
    SDL_Event Button(Uint32 type, Uint8 button, POINT client, Uint32 window = kShownId) {
        // Goes from the child's client area to the screen and then back to the frame's corner. The
        // translator has to undo both steps, so a click built from {7, 9} must reach the child as
        // (7, 9) again.
        POINT screen = client;
        ClientToScreen(child, &screen);
        SDL_Event e{};
        e.button.type = type;
        e.button.windowID = window;
        e.button.button = button;
        e.button.x = int(screen.x - origin.x);
        e.button.y = int(screen.y - origin.y);
        return e;
    }

    present::SdlEventTranslator translator;
    RecordingWindows windows;
    HWND top = nullptr, child = nullptr;
    // Screen position of the outer frame's corner, not of the client area, so caption and border
    // count in the coordinates of an event.
    POINT origin{0, 0};
};

TEST_F(SdlEvents, MouseButtonsArriveAtTheWindowUnderThePointer) {
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {7, 9})));
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {7, 9})));
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, {8, 9})));
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, {8, 9})));
    // The first press brings a move with it because the pointer was elsewhere; the release at the
    // same point adds none, and going from x=7 to x=8 brings the second move. wParam holds the
    // buttons down after the event: MK_LBUTTON on the press, 0 on the release.
    std::vector<RecordedMessage> expected = {
        {child, WM_MOUSEMOVE, 0, PointParam(7, 9)},
        {child, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(7, 9)},
        {child, WM_LBUTTONUP, 0, PointParam(7, 9)},
        {child, WM_MOUSEMOVE, 0, PointParam(8, 9)},
        {child, WM_MBUTTONDOWN, MK_MBUTTON, PointParam(8, 9)},
        {child, WM_MBUTTONUP, 0, PointParam(8, 9)},
    };
    EXPECT_EQ(windows.messages, expected);
}

TEST_F(SdlEvents, EventsOfUnknownWindowsAndButtonsAreDropped) {
    EXPECT_FALSE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {7, 9}, kShownId + 1)));
    EXPECT_FALSE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, {7, 9})));
    // The window id stays 0 here, but that is not why the event is dropped: the events made by Key
    // leave it at 0 as well and are handled. What differs is the key, which has no virtual key.
    SDL_Event unknownKey{};
    unknownKey.key.type = SDL_KEYDOWN;
    unknownKey.key.keysym.sym = SDLK_AUDIOPLAY;
    EXPECT_FALSE(Translate(unknownKey));
    EXPECT_TRUE(windows.messages.empty());
}

TEST_F(SdlEvents, MotionIsInScreenCoordinatesFromTheWindowsCorner) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = kShownId;
    // A point in the child's client area, despite the name; the next call turns it into screen
    // coordinates in place.
    POINT screen{30, 40};
    ClientToScreen(child, &screen);
    e.motion.x = int(screen.x - origin.x);
    e.motion.y = int(screen.y - origin.y);
    EXPECT_TRUE(Translate(e));
    std::vector<RecordedMessage> expected = {{child, WM_MOUSEMOVE, 0, PointParam(30, 40)}};
    EXPECT_EQ(windows.messages, expected);
}

// Leaves windowID at 0, an id the fixture's lookup rejects. Keys are handled all the same, since
// they go to the window with the focus and not to one found by id. mod is the modifier state SDL
// would report along with the key, and no modifier key is pressed by setting it.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// The string and its terminator must fit the fixed array inside the event, so pass short literals
// only.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, utf8);
    return e;
}

TEST_F(SdlEvents, KeysAndTextGoToTheFocusWindow) {
    SetFocus(child);
    windows.messages.clear();
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_F2)));
    EXPECT_TRUE(Translate(Key(SDL_KEYUP, SDLK_F2)));
    // Five UTF-8 bytes, a two-byte and a three-byte sequence, must become two WM_CHAR messages
    // with one UTF-16 unit each.
    EXPECT_TRUE(Translate(Text("\xc3\xa9\xe2\x82\xac"))); // U+00E9 U+20AC
    // Looks at each kind by itself, so the order between key and character messages is not checked
    // here.
    std::vector<RecordedMessage> downs = windows.Only(WM_KEYDOWN), ups = windows.Only(WM_KEYUP),
                                 chars = windows.Only(WM_CHAR);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(downs[0].wParam, WPARAM(VK_F2));
    ASSERT_EQ(ups.size(), 1u);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, WPARAM(0xe9));
    EXPECT_EQ(chars[1].wParam, WPARAM(0x20ac));
    EXPECT_EQ(chars[1].hwnd, child);
}

// SDL reports a letter key twice, as a key and as text; the window must see its character once.
TEST_F(SdlEvents, ALetterKeyGivesOneCharacter) {
    SetFocus(child);
    // Each row is a run of events and the characters the window must get from it. In the last row
    // the key and text of c give one 'c', and the text that follows the release belongs to no key,
    // so it must still be typed as 0xe9. The rows share one translator, so state left by one row
    // would show in the next.
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<WPARAM> chars;
    } cases[] = {
        {"key then its text", {Key(SDL_KEYDOWN, SDLK_a), Text("a"), Key(SDL_KEYUP, SDLK_a)}, {'a'}},
        {"text with no key before it", {Text("a")}, {'a'}},
        {"text after a key that makes none", {Key(SDL_KEYDOWN, SDLK_F3), Text("b")}, {'b'}},
        {"text after the key was released",
         {Key(SDL_KEYDOWN, SDLK_c), Text("c"), Key(SDL_KEYUP, SDLK_c), Text("\xc3\xa9")},
         {'c', 0xe9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.messages.clear();
        // The result is ignored on purpose: the characters count, not which of the two events
        // produced them.
        for (const SDL_Event& e : c.events)
            Translate(e);
        std::vector<WPARAM> chars;
        for (const RecordedMessage& m : windows.Only(WM_CHAR))
            chars.push_back(m.wParam);
        EXPECT_EQ(chars, c.chars);
    }
}

// With Alt, a letter is a mnemonic (WM_SYSCHAR) and never typed, whatever text SDL makes of it.
TEST_F(SdlEvents, AltWithALetterMakesASystemCharacterAndNoText) {
    SetFocus(child);
    // The text event is "n" in all three rows, yet Alt with Shift expects 'N'. The system
    // character must therefore come from the key and the modifiers, not from the text. Ctrl with
    // Alt is how AltGr appears, which is used for typing, so that row expects an ordinary
    // character and no system one.
    struct Case {
        const char* what;
        Uint16 mod;
        std::vector<WPARAM> chars, sysChars;
    } cases[] = {
        {"Alt", KMOD_LALT, {}, {'n'}},
        {"Alt and Shift", KMOD_LALT | KMOD_LSHIFT, {}, {'N'}},
        {"Ctrl and Alt types once", KMOD_LCTRL | KMOD_LALT, {'n'}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.messages.clear();
        // The modifiers are pressed as keys of their own before the letter, with Alt last, so that
        // Ctrl or Shift is already down when Alt arrives. They are released after the letter with
        // a modifier state of 0.
        std::vector<SDL_Keycode> modifiers;
        if (c.mod & KMOD_LCTRL)
            modifiers.push_back(SDLK_LCTRL);
        if (c.mod & KMOD_LSHIFT)
            modifiers.push_back(SDLK_LSHIFT);
        modifiers.push_back(SDLK_LALT);
        for (SDL_Keycode m : modifiers)
            Translate(Key(SDL_KEYDOWN, m, c.mod));
        Translate(Key(SDL_KEYDOWN, SDLK_n, c.mod));
        Translate(Text("n"));
        Translate(Key(SDL_KEYUP, SDLK_n, c.mod));
        for (SDL_Keycode m : modifiers)
            Translate(Key(SDL_KEYUP, m, 0));
        // Both kinds are collected, so a character that is doubled, lost or sent as the wrong kind
        // fails the row.
        std::vector<WPARAM> chars, sysChars;
        for (const RecordedMessage& m : windows.Only(WM_CHAR))
            chars.push_back(m.wParam);
        for (const RecordedMessage& m : windows.Only(WM_SYSCHAR))
            sysChars.push_back(m.wParam);
        EXPECT_EQ(chars, c.chars);
        EXPECT_EQ(sysChars, c.sysChars);
    }
}

// SDL reports the focus moving to a menu or a dropped list when the window system focuses it; the
// window it belongs to stays active, or the popup would close itself.
TEST_F(SdlEvents, FocusOnAPopupThatTakesNoActivationLeavesTheActiveWindow) {
    // Uses the class registered by the fixture's recorder, and top becomes the owner. The recorder
    // does not know this handle, so the test destroys it itself.
    HWND popup = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"RecTop", L"", WS_POPUP | WS_VISIBLE,
                                 10, 10, 50, 50, top, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    // Gives the final check a known starting point: the focus event must not move activation away
    // from top.
    SetActiveWindow(top);
    SDL_Event focus{};
    focus.window.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    // Calls the translator directly because the fixture's lookup can only name top. This one
    // answers with the popup for whatever id it is given.
    translator.Translate(focus, [&](Uint32, present::EventTarget* target) {
        *target = {popup, {10, 10}};
        return true;
    });
    user::RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), top);
    DestroyWindow(popup);
}

TEST_F(SdlEvents, CloseRequestBecomesTheCloseCommandAndQuitEndsTheLoop) {
    SDL_Event close{};
    close.window.type = SDL_WINDOWEVENT;
    close.window.windowID = kShownId;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(Translate(close));
    std::vector<RecordedMessage> commands = windows.Only(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].hwnd, top);
    // Windows uses the low four bits of this wParam internally, so they are masked off before
    // comparing.
    EXPECT_EQ(commands[0].wParam & 0xfff0, WPARAM(SC_CLOSE));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The lookup refuses every id, which shows that quitting depends on no window. The fixture's
    // Translate is avoided because it would pump the queue before the test can look for WM_QUIT.
    EXPECT_TRUE(translator.Translate(quit, [](Uint32, present::EventTarget*) { return false; }));
    MSG msg{};
    // PM_REMOVE also takes the quit message off the queue, so it cannot end a message loop in a
    // later test.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
}

TEST(Headless, InstalledForItsScopeAndSeesWindowsComeAndGo) {
    // Remembered so that the last check can tell whether leaving the scope put the earlier
    // presenter back.
    user::Presenter* before = user::GetPresenter();
    HWND hwnd = nullptr;
    {
        present::ScopedHeadless headless;
        EXPECT_EQ(user::GetPresenter(), &headless.Presenter());
        // Declared after the headless presenter and so destroyed before it: the windows go while
        // their presenter is still installed.
        RecordingWindows windows;
        hwnd = windows.TopLevel(L"Seen", 10, 10, 120, 80);
        auto& p = headless.Presenter();
        EXPECT_NE(std::find(p.Changed().begin(), p.Changed().end(), hwnd), p.Changed().end());
        // TopLevel pumps until idle, so the first paint has already reached the presenter by now.
        bool painted =
            std::any_of(p.Updates().begin(), p.Updates().end(),
                        [&](const present::HeadlessPresenter::Update& u) { return u.hwnd == hwnd; });
        EXPECT_TRUE(painted);
        EXPECT_FALSE(p.PumpInput(true, 0)) << "nothing can ever arrive";
        DestroyWindow(hwnd);
        // Compares the whole list, so a second report for the same window would fail. The
        // recorder's destructor later skips this handle, as it is no longer a window.
        EXPECT_EQ(p.Destroyed(), std::vector<HWND>{hwnd});
    }
    EXPECT_EQ(user::GetPresenter(), before);
}

} // namespace
