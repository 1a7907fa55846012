// How the menu bar is reached: DefWindowProc turns a press on the bar and Alt with a mnemonic into
// WM_SYSCOMMAND (SC_MOUSEMENU, SC_KEYMENU) for the top-level window, so the bar works whatever
// procedure the window has now, and a procedure that keeps those commands keeps the menu closed.
#include "tests/dialogs/dialog_fixture.h"

namespace dlgtest {
namespace {

constexpr UINT kGo = 400;

struct RouteLog {
    std::vector<UINT> commands;    // WM_COMMAND identifiers of menu commands
    std::vector<UINT> sysCommands; // WM_SYSCOMMAND codes, without the low four bits
    bool keepMenuCommands = false;
};
RouteLog g_route;

// Installed over the window's procedure after SetMenu; goes straight to DefWindowProcW.
LRESULT CALLBACK ReplacementProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && lParam == 0)
        g_route.commands.push_back(LOWORD(wParam));
    if (msg == WM_SYSCOMMAND) {
        UINT code = UINT(wParam) & 0xFFF0;
        g_route.sysCommands.push_back(code);
        if (g_route.keepMenuCommands && (code == SC_MOUSEMENU || code == SC_KEYMENU))
            return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class MenuRouteTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        g_route = {};
        window = CreateWindowExW(0, L"DlgTestOwner", L"Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420,
                                 300, nullptr, nullptr, nullptr, nullptr);
        HMENU bar = CreateMenu();
        AppendMenuW(bar, MF_STRING, kGo, L"&Go");
        ASSERT_TRUE(SetMenu(window, bar));
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReplacementProc));
        field = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, window, nullptr,
                                nullptr, nullptr);
        SetFocus(field);
        present::RunUntilIdle();
    }
    void TearDown() override {
        if (window)
            DestroyWindow(window);
        DialogTest::TearDown();
    }
    void ClickGo() {
        RECT item;
        ASSERT_TRUE(GetMenuItemRect(window, GetMenu(window), 0, &item));
        POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ScreenToClient(window, &p);
        present::Click(window, p);
    }
    void AltG() {
        present::KeyDown(VK_MENU);
        present::PressKey('G');
        present::KeyUp(VK_MENU);
    }
    HWND window = nullptr;
    HWND field = nullptr;
};

TEST_F(MenuRouteTest, BarWorksThroughAProcedureReplacedAfterSetMenu) {
    ClickGo();
    EXPECT_EQ(g_route.sysCommands, std::vector<UINT>{SC_MOUSEMENU});
    AltG();
    EXPECT_EQ(g_route.commands, (std::vector<UINT>{kGo, kGo}))
        << "by mouse, then by Alt with the focus in a child";
    EXPECT_EQ(g_route.sysCommands, (std::vector<UINT>{SC_MOUSEMENU, SC_KEYMENU}));
}

TEST_F(MenuRouteTest, ProcedureThatKeepsTheMenuCommandsKeepsTheMenuClosed) {
    g_route.keepMenuCommands = true;
    ClickGo();
    AltG();
    EXPECT_EQ(g_route.sysCommands, (std::vector<UINT>{SC_MOUSEMENU, SC_KEYMENU}));
    EXPECT_TRUE(g_route.commands.empty());
}

TEST_F(MenuRouteTest, MenuGoesWithItsWindow) {
    size_t before = user::LiveMenuCount();
    DestroyWindow(window);
    window = nullptr;
    EXPECT_EQ(user::LiveMenuCount(), before - 1);
}

} // namespace
} // namespace dlgtest
