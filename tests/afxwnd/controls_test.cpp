// Control wrappers whose members do more than forward one message: bitmap buttons drawing from their
// bitmaps, list-view texts of any length, and the walk over selected items.
#include "platform/present/driver.h"
#include "tests/afxwnd/fixture.h"

#include <cstring>
#include <vector>

namespace {

using afxtest::AfxWndTest;

// A packed 32-bit DIB of one colour.
std::vector<BYTE> SolidDib(int width, int height, COLORREF color) {
    // The braces zero the remaining fields, which leaves the compression at BI_RGB, so the pixels
    // follow the header directly.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    // At 32 bits a row needs no padding: 6 by 4 pixels take 40 + 6 * 4 * 4 = 136 bytes. Widening
    // width first keeps the product out of int arithmetic.
    std::vector<BYTE> bytes(sizeof(header) + size_t(width) * height * 4);
    std::memcpy(bytes.data(), &header, sizeof(header));
    for (size_t i = sizeof(header); i < bytes.size(); i += 4) {
        // DIB pixels are stored blue, green, red, the reverse of a COLORREF's byte order. The
        // fourth byte keeps the zero from the vector.
        bytes[i] = GetBValue(color);
        bytes[i + 1] = GetGValue(color);
        bytes[i + 2] = GetRValue(color);
    }
    return bytes;
}

constexpr int kButton = 300, kList = 301;
// BS_OWNERDRAW is what CBitmapButton needs to paint itself. The 40 by 20 size in the template is
// replaced once the bitmaps are loaded.
const user::DialogItem kItems[] = {
    {kButton, L"Button", L"", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 10, 10, 40, 20},
    {kList, L"SysListView32", nullptr, WS_VISIBLE | LVS_LIST | LVS_SHOWSELALWAYS, 0, 10, 40, 120, 40},
    {IDCANCEL, L"Button", L"Cancel", WS_VISIBLE | WS_TABSTOP, 0, 60, 10, 50, 14},
};

// Results are kept in members because OnInitDialog runs inside DoModal; the test reads them after
// it returns.
class CButtonsDlg : public CDialog {
public:
    CBitmapButton m_button;
    BOOL m_bLoaded = FALSE;
    BOOL m_bMissingRefused = FALSE;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The control window exists by now, so m_button attaches to it instead of creating one.
        m_button.SubclassDlgItem(kButton, this);
        CBitmapButton missing;
        // No resource 699 is registered, so the load has to fail even though 602 exists. A
        // separate button is used to leave m_button untouched.
        m_bMissingRefused = !missing.LoadBitmaps(699, 602);
        m_bLoaded = m_button.LoadBitmaps(601, 602);
        // This comes after loading, since the size is taken from the bitmap.
        m_button.SizeToContent();
        return TRUE;
    }
};

class BitmapButton : public AfxWndTest {
protected:
    void SetUp() override {
        AfxWndTest::SetUp();
        up = SolidDib(6, 4, RGB(200, 0, 0));
        down = SolidDib(6, 4, RGB(0, 0, 200));
        // The entries point into up and down without copying, so both vectors must stay alive and
        // unresized while the resources are registered.
        entries[0] = {RT_BITMAP, MAKEINTRESOURCEW(601), up.data(), up.size()};
        entries[1] = {RT_BITMAP, MAKEINTRESOURCEW(602), down.data(), down.size()};
        kernel::AddModuleResources(module, entries, 2);
        // Registering the resources is not enough by itself; the link object puts the module into
        // the chain that is searched for them. TearDown undoes the two steps in reverse order.
        link = new CDynLinkLibrary(module, module);
        tmpl.caption = L"Buttons";
        tmpl.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
        tmpl.cx = 140;
        tmpl.cy = 90;
        tmpl.items = kItems;
    }
    void TearDown() override {
        delete link;
        kernel::RemoveModuleResources(module);
        AfxWndTest::TearDown();
    }
    // An invented handle value that serves only as the key for the registered resources; no module
    // is loaded there.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7b00);
    std::vector<BYTE> up, down;
    DodResourceEntry entries[2];
    CDynLinkLibrary* link = nullptr;
    user::DialogTemplate tmpl;
};

COLORREF CentreOf(HWND hwnd) {
    // The centre pixel of a 6 by 4 button is (3, 2). It is converted to a COLORREF so that it
    // compares directly with RGB values.
    gdi::Surface pixels = present::CaptureWindow(hwnd);
    return gdi::ColorrefFromPixel(pixels.At(pixels.width / 2, pixels.height / 2));
}

TEST_F(BitmapButton, TakesItsBitmapsSizeAndShowsTheDownBitmapWhilePressed) {
    CButtonsDlg dlg;
    dlg.InitModalIndirect(&tmpl);
    RECT client{};
    COLORREF idle = 0, pressed = 0, released = 0;
    present::ModalScripts scripts;
    // DoModal blocks until the dialog ends, so the step is queued beforehand and runs while the
    // dialog is open. It stores what it sees in locals, which are checked afterwards.
    scripts.Then([&](HWND dialog) {
        HWND button = ::GetDlgItem(dialog, kButton);
        ::GetClientRect(button, &client);
        idle = CentreOf(button);
        ::SetFocus(button);
        // The focused button stays pressed while Space is held, so the capture has to happen
        // between KeyDown and KeyUp.
        present::KeyDown(VK_SPACE);
        pressed = CentreOf(button);
        present::KeyUp(VK_SPACE);
        released = CentreOf(button);
        present::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bLoaded);
    EXPECT_TRUE(dlg.m_bMissingRefused) << "without its up bitmap a bitmap button refuses to load";
    EXPECT_EQ(client.right, 6);
    EXPECT_EQ(client.bottom, 4);
    EXPECT_EQ(idle, RGB(200, 0, 0));
    EXPECT_EQ(pressed, RGB(0, 0, 200));
    EXPECT_EQ(released, RGB(200, 0, 0));
}

TEST_F(BitmapButton, ListViewTextsOfAnyLengthAndTheSelectedItemWalk) {
    CDialog dlg;
    dlg.InitModalIndirect(&tmpl);
    CString longText(L'x', 700);
    CString readBack;
    std::vector<int> walked;
    present::ModalScripts scripts;
    scripts.Then([&](HWND dialog) {
        // The list has no permanent wrapper here, so FromHandle supplies a temporary one. The cast
        // is confirmed by the IsKindOf check that follows.
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog, kList)));
        ASSERT_TRUE(list->IsKindOf(RUNTIME_CLASS(CListCtrl)))
            << "a list view's temporary wrapper is a CListCtrl";
        list->InsertItem(0, L"first");
        list->InsertItem(1, longText);
        list->InsertItem(2, L"third");
        readBack = list->GetItemText(1, 0);
        // The last two arguments are the new state and the mask of bits to change. Item 1 stays
        // unselected, so the walk has a gap to jump.
        list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        // GetNextSelectedItem returns the item at pos and moves pos on to the next selected one.
        // After item 2 pos becomes null and ends the loop.
        POSITION pos = list->GetFirstSelectedItemPosition();
        while (pos)
            walked.push_back(list->GetNextSelectedItem(pos));
        present::PressKey(VK_ESCAPE);
    });
    dlg.DoModal();
    EXPECT_EQ(readBack, longText) << "a text longer than the first buffer comes back whole";
    EXPECT_EQ(walked, (std::vector<int>{0, 2}));
}

} // namespace
