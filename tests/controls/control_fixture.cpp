/*
 * Runs controls on a parent window and keeps a log of what they tell it. SetUp counts live
 * windows, global memory blocks and window device contexts, then creates the parent; a test adds
 * controls with Make, drives them, and reads the log back through the filters by message or
 * control id. ParentProc is static, so it reaches the running test through g_current, has Record
 * turn the message into an Event and returns the answer the test has set. TearDown destroys the
 * parent and expects the three counts to be back where they began.
 */
#include "tests/controls/control_fixture.h"
#include "platform/kernel/memory/globalmem.h"
#include "platform/user/window_text.h"

namespace controlstest {
namespace {

constexpr const wchar_t* kParentClass = L"ControlTestParent";
// Set before the parent is created and cleared after it is destroyed, so messages sent during both
// still reach the test; while it is null, ParentProc falls back to DefWindowProcW.
ControlTest* g_current = nullptr;

// The class stays registered between tests, so a later call finds it and returns without using
// proc.
void RegisterParent(WNDPROC proc) {
    WNDCLASSW probe;
    if (GetClassInfoW(nullptr, kParentClass, &probe))
        return;
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = kParentClass;
    ASSERT_NE(RegisterClassW(&wc), 0);
}

Event Record(UINT msg, WPARAM wParam, LPARAM lParam) {
    Event e;
    e.msg = msg;
    if (msg == WM_COMMAND) {
        e.id = LOWORD(wParam);
        e.code = HIWORD(wParam);
        e.from = reinterpret_cast<HWND>(lParam);
    } else if (msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        e.id = int(hdr->idFrom);
        e.code = hdr->code;
        e.from = hdr->hwndFrom;
        // These codes are the ones copied as an NMLISTVIEW; a notification such as NM_SETFOCUS may
        // carry a bare NMHDR, and copying more would read past its end.
        if (hdr->code == LVN_ITEMCHANGED || hdr->code == LVN_ITEMCHANGING || hdr->code == LVN_INSERTITEM ||
            hdr->code == LVN_DELETEITEM || hdr->code == NM_CLICK || hdr->code == NM_DBLCLK)
            e.listView = *reinterpret_cast<NMLISTVIEW*>(lParam);
    } else if (msg == WM_DRAWITEM) {
        e.drawItem = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        e.id = int(e.drawItem.CtlID);
        e.from = e.drawItem.hwndItem;
    } else {
        e.code = LOWORD(wParam);
        e.pos = short(HIWORD(wParam));
        e.from = reinterpret_cast<HWND>(lParam);
        e.id = GetDlgCtrlID(e.from);
    }
    return e;
}

} // namespace

LRESULT CALLBACK ControlTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // An answer from parentHandler ends the matter here: the message is neither logged nor passed
    // to onEvent.
    if (g_current && g_current->parentHandler)
        if (std::optional<LRESULT> answer = g_current->parentHandler(msg, wParam, lParam))
            return *answer;
    bool recorded =
        msg == WM_COMMAND || msg == WM_NOTIFY || msg == WM_DRAWITEM || msg == WM_HSCROLL || msg == WM_VSCROLL;
    if (!recorded || !g_current)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    Event e = Record(msg, wParam, lParam);
    // The event is logged before onEvent runs, so the callback finds it in events; notifyResult is
    // read afterwards, so the callback can still choose the answer to this very message.
    g_current->events.push_back(e);
    if (g_current->onEvent)
        g_current->onEvent(e);
    return msg == WM_NOTIFY ? g_current->notifyResult : (msg == WM_DRAWITEM ? TRUE : 0);
}

void ControlTest::SetUp() {
    RegisterParent(ParentProc);
    windowsAtStart_ = user::LiveWindowCount();
    blocksAtStart_ = kernel::LiveGlobalBlocks();
    dcsAtStart_ = user::LiveWindowDCCount();
    g_current = this;
    parent = CreateWindowExW(0, kParentClass, L"Controls", WS_POPUP | WS_VISIBLE, 40, 40, 480, 360, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    present::RunUntilIdle();
}

void ControlTest::TearDown() {
    // The parent goes first and takes its children with it, since the counts were taken before it
    // existed.
    DestroyWindow(parent);
    present::RunUntilIdle();
    g_current = nullptr;
    if (OpenClipboard(nullptr)) { // what a test left on the clipboard is freed here
        EmptyClipboard();
        CloseClipboard();
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), blocksAtStart_);
    EXPECT_EQ(user::LiveWindowCount(), windowsAtStart_);
    EXPECT_EQ(user::LiveWindowDCCount(), dcsAtStart_);
}

HWND ControlTest::Make(LPCWSTR cls, LPCWSTR text, DWORD style, RECT r, int id, DWORD exStyle) {
    HWND hwnd =
        CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr) << "class " << cls;
    present::RunUntilIdle();
    return hwnd;
}

std::vector<Event> ControlTest::EventsOf(UINT msg) const {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.msg == msg)
            out.push_back(e);
    return out;
}

std::vector<UINT> ControlTest::CommandCodes(int id) const {
    std::vector<UINT> out;
    for (const Event& e : events)
        if (e.msg == WM_COMMAND && e.id == id)
            out.push_back(e.code);
    return out;
}

std::vector<UINT> ControlTest::NotifyCodes(int id) const {
    std::vector<UINT> out;
    for (const Event& e : events)
        if (e.msg == WM_NOTIFY && e.id == id)
            out.push_back(e.code);
    return out;
}

std::wstring ControlTest::TextOf(HWND hwnd) const {
    return user::WindowText(hwnd);
}

// The point counts from the corner of the captured window image; outside that image the result is
// CLR_INVALID.
COLORREF PixelAt(HWND hwnd, int x, int y) {
    gdi::Surface shot = present::CaptureWindow(hwnd);
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
        return CLR_INVALID;
    return gdi::ColorrefFromPixel(shot.At(x, y));
}

} // namespace controlstest
