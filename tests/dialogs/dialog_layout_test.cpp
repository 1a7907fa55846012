// Dialog units, the template font and the dialog's frame and background.
#include "tests/dialogs/dialog_fixture.h"

#include "platform/user/controls.h"

namespace dlgtest {
namespace {

// Checks how dialog units become pixels, how the template font sets those units and reaches the
// controls, and where the frame, position and background end up. Expected pixels are computed
// independently with Round from the base units, then compared with MapDialogRect and with the real
// windows. The dialogs are modeless and need no message loop.
class LayoutTest : public DialogTest {};

// Adds half the divisor so that halves round up: 7 units at base 6 give (42 + 2) / 4 = 11 for an
// exact 10.5. This holds only for values of zero or more, since integer division truncates toward
// zero.
int Round(int value, int base, int divisor) {
    return (value * base + divisor / 2) / divisor;
}

const user::DialogItem kListItems[] = {
    {2085, kTestButton, L"List1", WS_VISIBLE | WS_TABSTOP, 0, 7, 17, 171, 78},
    {1, kTestButton, L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 148, 208, 50, 16},
};

RECT ChildRect(HWND dialog, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // Two points convert both corners of the rectangle from screen to dialog client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(LayoutTest, SystemFontDialogMapsByGetDialogBaseUnits) {
    LONG units = GetDialogBaseUnits();
    // The low word is the horizontal base, worth 4 units, and the high word the vertical base,
    // worth 8.
    int bx = LOWORD(units), by = HIWORD(units);
    ASSERT_GT(bx, 0);
    ASSERT_GT(by, 0);
    // The style leaves out DS_SETFONT, so the units come from the system font.
    user::DialogTemplate t = MakeTemplate(kListItems, 281, 232, WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    HWND d = CreateModeless(t, Owner());
    ASSERT_TRUE(d);
    // Odd numbers of units land on half pixels for most fonts: each edge rounds on its own.
    struct Case {
        // The first case must give exactly one base unit each way. The second holds the edges of
        // the list item: 7 + 171 = 178 and 17 + 78 = 95.
        RECT units;
    } cases[] = {{{0, 0, 4, 8}}, {{7, 17, 178, 95}}, {{1, 1, 3, 3}}, {{-5, -9, 0, 0}}};
    for (const Case& c : cases) {
        RECT r = c.units;
        ASSERT_TRUE(MapDialogRect(d, &r));
        // Negative values are rounded as their mirror image: -5 at base 6 is -7.5 and becomes -8,
        // where Round alone would give -7.
        auto expect = [](int v, int b, int div) { return v >= 0 ? Round(v, b, div) : -Round(-v, b, div); };
        EXPECT_EQ(r.left, expect(c.units.left, bx, 4));
        EXPECT_EQ(r.top, expect(c.units.top, by, 8));
        EXPECT_EQ(r.right, expect(c.units.right, bx, 4));
        EXPECT_EQ(r.bottom, expect(c.units.bottom, by, 8));
    }
    RECT client;
    GetClientRect(d, &client);
    EXPECT_EQ(client.right, Round(281, bx, 4));
    EXPECT_EQ(client.bottom, Round(232, by, 8));
    RECT list = ChildRect(d, 2085);
    EXPECT_EQ(list.left, Round(7, bx, 4));
    EXPECT_EQ(list.top, Round(17, by, 8));
    // Width is rounded from 171 itself, not from the mapped edges. At base 6 that is 257, while
    // the edges 267 and 11 are only 256 apart.
    EXPECT_EQ(list.right - list.left, Round(171, bx, 4));
    EXPECT_EQ(list.bottom - list.top, Round(78, by, 8));
    DestroyWindow(d);
}

TEST_F(LayoutTest, TemplateFontGoesToEveryControlAndSetsTheUnits) {
    user::DialogTemplate t = MakeTemplate(kListItems, 281, 232);
    HWND d = CreateModeless(t, Owner());
    ASSERT_TRUE(d);
    auto font = reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    LOGFONTW lf{};
    ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
    // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign makes it a character height rather than
    // a cell height.
    EXPECT_EQ(lf.lfHeight, -11) << "8 points at 96 dots per inch";
    EXPECT_STREQ(lf.lfFaceName, L"MS Sans Serif");
    for (int id : {2085, 1})
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(d, id, WM_GETFONT, 0, 0)), font);
    SIZE base = user::FontBaseUnits(font);
    // Position and size are mapped each on its own, as MapDialogRect maps each coordinate.
    RECT pos{7, 17, 171, 78};
    MapDialogRect(d, &pos);
    RECT list = ChildRect(d, 2085);
    EXPECT_EQ(list.left, pos.left);
    EXPECT_EQ(list.top, pos.top);
    EXPECT_EQ(list.right - list.left, pos.right);
    EXPECT_EQ(list.bottom - list.top, pos.bottom);
    EXPECT_EQ(pos.right, Round(171, base.cx, 4));
    EXPECT_EQ(pos.bottom, Round(78, base.cy, 8));
    DestroyWindow(d);
}

TEST_F(LayoutTest, DialogFontIsFreedWithTheDialog) {
    // Counted before the dialog exists, so a font left behind would keep the total higher after
    // the destroy.
    size_t objects = gdi::LiveObjectCount();
    user::DialogTemplate t = MakeTemplate(kListItems);
    HWND d = CreateModeless(t, Owner());
    ASSERT_TRUE(d);
    DestroyWindow(d);
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
}

TEST_F(LayoutTest, ModalFramePositionAndCentring) {
    HWND owner = Owner();
    user::DialogTemplate t = MakeTemplate(kListItems, 100, 50);
    HWND d = CreateModeless(t, owner);
    EXPECT_TRUE(GetWindowLongW(d, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    RECT wr;
    GetWindowRect(d, &wr);
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    // These are the template's position in units. They must be mapped while the dialog is alive,
    // because its font sets the scale.
    RECT units{10, 10, 0, 0};
    MapDialogRect(d, &units);
    EXPECT_EQ(wr.left, origin.x + units.left)
        << "the template position is relative to the owner's client area";
    EXPECT_EQ(wr.top, origin.y + units.top);
    DestroyWindow(d);

    t.style |= DS_CENTER;
    d = CreateModeless(t, owner);
    RECT ownerRect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(d, &wr);
    // Left plus right is twice the centre, so a difference of 1 allows the half pixel left when
    // one width is odd and the other even.
    EXPECT_LE(std::abs((wr.left + wr.right) - (ownerRect.left + ownerRect.right)), 1);
    EXPECT_LE(std::abs((wr.top + wr.bottom) - (ownerRect.top + ownerRect.bottom)), 1);
    DestroyWindow(d);
}

TEST_F(LayoutTest, ClientAreaIsButtonFace) {
    user::DialogTemplate t =
        MakeTemplate({}, 60, 30, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE);
    HWND d = CreateModeless(t, nullptr);
    ASSERT_TRUE(d);
    gdi::Surface shot = present::CaptureWindow(d);
    RECT wr, client;
    GetWindowRect(d, &wr);
    GetClientRect(d, &client);
    // With no items in the template, the middle of the client area shows nothing but background.
    POINT c{client.right / 2, client.bottom / 2};
    ClientToScreen(d, &c);
    EXPECT_EQ(gdi::ColorrefFromPixel(shot.At(c.x - wr.left, c.y - wr.top)), GetSysColor(COLOR_3DFACE));
    DestroyWindow(d);
}

} // namespace
} // namespace dlgtest
