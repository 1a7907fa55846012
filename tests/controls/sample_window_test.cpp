// The whole look: a sample window with every kind of standard control, compared with a reference
// PNG at zero tolerance (DOD_UPDATE_GOLDEN=1 writes the reference; a mismatch leaves an _err.png).
#include "platform/user/controls/control_look.h"
#include "platform/user/icons.h"
#include "tests/controls/control_fixture.h"

#include <cstdlib>

namespace controlstest {
namespace {

// Adds the one drawing step that belongs to the parent: an owner-drawn button sends WM_DRAWITEM to
// its parent instead of painting itself.
class SampleWindowTest : public ControlTest {
protected:
    void OwnerDrawsWithTheButtonLook() {
        // The handler captures nothing, so it can outlive this call. Returning nullopt leaves
        // messages other than WM_DRAWITEM unanswered here.
        parentHandler = [](UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg != WM_DRAWITEM)
                return std::nullopt;
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // The face comes first because it yields the content rectangle that the white well is
            // inset from, 6 pixels on each side.
            RECT content = user::DrawButtonFace(dis->hDC, dis->rcItem, dis->itemState);
            RECT well = content;
            InflateRect(&well, -6, -6);
            FillRect(dis->hDC, &well, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            FrameRect(dis->hDC, &well, GetSysColorBrush(COLOR_BTNSHADOW));
            // The focus mark comes last so that the face and the well cannot paint over it.
            if (dis->itemState & ODS_FOCUS)
                user::DrawButtonFocus(dis->hDC, dis->rcItem, dis->itemState);
            return TRUE;
        };
    }
};

// Controls are created and given their state first, then focus is set and painting is drained, and
// then the picture is taken. Changing a rectangle, text, style or state here changes the picture
// and so needs a new reference.
TEST_F(SampleWindowTest, EveryControlKindLooksClassic) {
    OwnerDrawsWithTheButtonLook();
    Make(WC_STATIC, L"Stamps :", SS_LEFT, {10, 8, 120, 22}, 1020);
    // LVS_SHOWSELALWAYS keeps the selected item marked although the edit control has the focus
    // when the picture is taken.
    HWND list = Make(WC_LISTVIEW, L"", LVS_LIST | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SHOWSELALWAYS,
                     {10, 24, 250, 110}, 2085, WS_EX_CLIENTEDGE);
    // Holds a single icon at index 0. The items below are zero-initialised, so their iImage picks
    // that icon.
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 2);
    ImageList_AddIcon(images, LoadIconW(nullptr, IDI_INFORMATION));
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    for (const wchar_t* name : {L"Approved", L"Confidential", L"Draft", L"Received", L"Urgent", L"Void",
                                L"Copy", L"Paid", L"Final", L"Signed", L"Rejected", L"Original"}) {
        // The names are inserted at index 0 in no special order, and LVS_SORTASCENDING places them
        // by text.
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.pszText = const_cast<LPWSTR>(name);
        SendMessageW(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    LVITEMW sel{};
    // The mask must name the same bits as the state, since bits outside stateMask are left
    // unchanged. After sorting, item 1 is "Confidential", behind "Approved".
    sel.state = sel.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));

    Make(WC_BUTTON, L"Add &Image...", BS_PUSHBUTTON, {262, 24, 372, 46}, 2087);
    Make(WC_BUTTON, L"Add &Text...", BS_PUSHBUTTON, {262, 52, 372, 74}, 2089);
    Make(WC_BUTTON, L"Delete", BS_PUSHBUTTON | WS_DISABLED, {262, 80, 372, 102}, 2090);
    Make(WC_BUTTON, L"Preview", BS_GROUPBOX, {10, 116, 250, 220}, 1018);
    Make(WC_BUTTON, L"", BS_OWNERDRAW, {20, 136, 90, 206}, 2315);
    Make(WC_BUTTON, L"Preview the selected file", BS_AUTOCHECKBOX | BS_MULTILINE, {100, 136, 240, 170}, 2219);
    HWND check = present::FindById(parent, 2219);
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    // WS_GROUP starts a new group here, so the two radio buttons exclude each other and not the
    // controls before them.
    Make(WC_BUTTON, L"Radio &one", BS_AUTORADIOBUTTON | WS_GROUP, {100, 172, 240, 188}, 3);
    Make(WC_BUTTON, L"Radio two", BS_AUTORADIOBUTTON, {100, 190, 240, 206}, 4);
    SendMessageW(present::FindById(parent, 3), BM_SETCHECK, BST_CHECKED, 0);

    HWND icon = Make(WC_STATIC, nullptr, SS_ICON, {262, 116, 294, 148}, 5);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    HWND bar = Make(WC_SCROLLBAR, L"", SBS_HORZ, {300, 124, 460, 141}, 2311);
    // The minimum travels in wParam and the maximum in lParam. Position 40 in -100..100 puts the
    // thumb right of the middle.
    SendMessageW(bar, SBM_SETRANGE, WPARAM(-100), 100);
    SendMessageW(bar, SBM_SETPOS, 40, TRUE);
    HWND edit =
        Make(WC_EDIT, L"Name of the stamp", ES_AUTOHSCROLL, {262, 152, 460, 172}, 2082, WS_EX_CLIENTEDGE);
    Make(WC_EDIT, L"-40", ES_AUTOHSCROLL | ES_READONLY, {262, 178, 300, 196}, 2310, WS_EX_CLIENTEDGE);
    Make(WC_STATIC, L"", SS_BLACKFRAME, {310, 178, 340, 208}, 1003);
    Make(WC_STATIC, L"", SS_ETCHEDFRAME, {350, 178, 380, 208}, 1004);
    Make(WC_STATIC, L"Light", SS_RIGHT, {390, 180, 460, 196}, 1013);

    // LBS_SORT orders the strings as text, not by number: "Folder 1", "Folder 10", "Folder 11",
    // "Folder 12", "Folder 2" and so on. Selecting index 2 therefore marks "Folder 11".
    HWND lb =
        Make(WC_LISTBOX, L"", LBS_NOTIFY | LBS_SORT | WS_VSCROLL, {10, 230, 160, 320}, 30, WS_EX_CLIENTEDGE);
    // The temporary string lives until SendMessageW has returned, so the pointer stays valid for
    // the whole call.
    for (int i = 1; i <= 12; ++i)
        SendMessageW(lb, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>((L"Folder " + std::to_wstring(i)).c_str()));
    SendMessageW(lb, LB_SETCURSEL, 2, 0);
    // A combo box's rectangle includes the room for its dropped list, which is why it is 100 high.
    // Without CBS_SORT the entries keep their order and index 0 is "All images".
    HWND combo = Make(WC_COMBOBOX, L"", CBS_DROPDOWNLIST | WS_VSCROLL, {170, 230, 330, 330}, 40);
    for (const wchar_t* t : {L"All images", L"Bitmap (*.bmp)", L"JPEG (*.jpg)"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    HWND dropdown = Make(WC_COMBOBOX, L"", CBS_DROPDOWN | WS_VSCROLL, {170, 262, 330, 360}, 41);
    SetWindowTextW(dropdown, L"*.png");
    Make(WC_BUTTON, L"OK", BS_DEFPUSHBUTTON, {340, 290, 400, 314}, 1);
    Make(WC_BUTTON, L"Cancel", BS_PUSHBUTTON, {406, 290, 466, 314}, 2);

    // The focus goes to the edit control after the rest is built, so its selection of characters 0
    // to 4, "Name", is shown as active.
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, 4);
    // Pending paints must be finished before the window is compared.
    present::RunUntilIdle();

    // Without DOD_SOURCE_DIR the path is relative to the working directory, so the test then has
    // to run from the source root.
    std::string golden = std::string(std::getenv("DOD_SOURCE_DIR") ? std::getenv("DOD_SOURCE_DIR") : ".") +
                         "/tests/controls/golden/sample_controls.png";
    present::GoldenResult result = present::CompareWindowWithGolden(parent, golden);
    EXPECT_TRUE(result.matches || result.updated) << result.message;
    // A list view without LVS_SHAREIMAGELISTS destroys the image list it still holds. Taking it
    // away before the window goes leaves the handle valid for ImageList_Destroy below.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    DestroyWindow(parent);
    ImageList_Destroy(images);
    parentHandler = nullptr;
}

} // namespace
} // namespace controlstest
