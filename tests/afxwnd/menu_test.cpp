// CMenu over the window layer's menus: ownership, pop-ups through the handle map, item queries.
#include "tests/afxwnd/fixture.h"

namespace {

class Menu : public ::testing::Test {
protected:
    // GetSubMenu and FromHandle can leave temporary wrappers in the map, so they are freed between
    // tests.
    void TearDown() override { AfxDeleteTempMaps(); }
};

TEST_F(Menu, BuildsAndReadsItems) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 24501, L"Paid");
    menu.AppendMenu(MF_STRING, 24500, L"&Approved");
    menu.AppendMenu(MF_SEPARATOR);
    // Detach gives the handle up to the parent menu, which destroys its pop-ups along with itself.
    // Without it, both the CMenu and the parent would destroy the same menu.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"More");
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.GetMenuItemID(0), 24500u);
    EXPECT_EQ(menu.GetMenuItemID(2), static_cast<UINT>(-1)) << "a pop-up item has no command";
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"&Approved");
    CMenu* popup = menu.GetSubMenu(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemID(0), 24501u);
    // Item 0 is a plain command and opens no pop-up, so there is nothing to wrap.
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
}

// Two menus leave the same block, one still attached and one detached. Only the handles are kept
// outside, so each can be checked after its object has gone.
TEST_F(Menu, DestructorDestroysOnlyAnAttachedMenu) {
    HMENU kept = nullptr;
    HMENU destroyed = nullptr;
    {
        CMenu owner;
        owner.CreatePopupMenu();
        destroyed = owner.m_hMenu;
        CMenu detached;
        detached.CreatePopupMenu();
        kept = detached.Detach();
        EXPECT_EQ(CMenu::FromHandlePermanent(destroyed), &owner);
    }
    EXPECT_FALSE(::IsMenu(destroyed));
    EXPECT_TRUE(::IsMenu(kept));
    // Takes the surviving menu over, so that its destructor cleans up what the test kept.
    CMenu again;
    EXPECT_TRUE(again.Attach(kept));
    EXPECT_EQ(CMenu::FromHandle(kept), &again);
}

} // namespace
