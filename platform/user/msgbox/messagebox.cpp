// MessageBoxW: a dialog built at run time from the type: one to three push buttons centred at the
// bottom, the system icon of the type at the top left and the text wrapped beside it. The box is
// modal to its owner and centred on it; MB_TASKMODAL also disables every other top-level window while
// it is up. The text wraps at a fixed share of the screen, a word too long for a line included (a
// path), and the box stays on the screen whatever its text.
#include "platform/gdi/gdi.h"
#include "platform/user/controls.h"
#include "platform/user/msgbox/msgbox_layout.h"
#include "platform/user/user.h"

#include <algorithm>
#include <string>
#include <vector>

namespace user::msgbox {
namespace {

constexpr int kTextId = 0xFFFF;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;

struct ButtonLabel {
    int id;
    const wchar_t* text;
};

// The order here is both the left-to-right order on screen and the index that the default-button
// bits select. An unlisted type falls back to a lone OK, so the list is never empty, which MakeBox
// and BoxProc rely on.
std::vector<ButtonLabel> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, L"&Abort"}, {IDRETRY, L"&Retry"}, {IDIGNORE, L"&Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO:
        return {{IDYES, L"&Yes"}, {IDNO, L"&No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, L"&Retry"}, {IDCANCEL, L"Cancel"}};
    }
    return {{IDOK, L"OK"}};
}

LPCWSTR IconFor(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    }
    return nullptr;
}

// State of one call, kept on MessageBoxW's stack while the modal loop runs. The dialog stores a
// pointer to it and the template items point into its strings, so it must not move or change its
// text in between.
struct Box {
    std::wstring text;
    std::wstring caption;
    HICON icon = nullptr;
    std::vector<ButtonLabel> buttons;
    int defaultIndex = 0;
    int cancelId = 0; // what Escape and the close box answer; 0: they do nothing
    Layout layout;
};

// Null until WM_INITDIALOG has stored the pointer.
Box* BoxOf(HWND dialog) {
    return reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

int CaptionWidth(HDC dc, const std::wstring& caption) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
    return size.cx;
}

Measures Measure(HWND dialog, const Box& box) {
    Measures m;
    auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    m.base = FontBaseUnits(font);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, MaxTextWidth(GetSystemMetrics(SM_CXSCREEN)), 0};
    // DT_CALCRECT draws nothing: it shrinks the right edge to the widest line and extends the
    // bottom to the wrapped height. The font has to be selected already, or the size would belong
    // to another font.
    DrawTextW(dc, box.text.c_str(), int(box.text.size()), &r, kTextFormat | DT_CALCRECT);
    m.text = SIZE{r.right - r.left, r.bottom - r.top};
    m.captionWidth =
        CaptionWidth(dc, box.caption) + GetSystemMetrics(SM_CXSIZE) * 2 + GetSystemMetrics(SM_CXDLGFRAME) * 2;
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    m.icon = box.icon != nullptr;
    m.buttons = int(box.buttons.size());
    return m;
}

SIZE FrameSize(HWND dialog, SIZE client) {
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// Centred on the owner (or the screen), then moved back onto the screen where it would leave it.
POINT Placement(HWND dialog, SIZE frame) {
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT around = screen;
    if (HWND owner = GetWindow(dialog, GW_OWNER))
        GetWindowRect(owner, &around);
    int x = around.left + (around.right - around.left - frame.cx) / 2;
    int y = around.top + (around.bottom - around.top - frame.cy) / 2;
    x = std::max<int>(screen.left, std::min<int>(x, screen.right - frame.cx));
    y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - frame.cy));
    return POINT{x, y};
}

void Arrange(HWND dialog, Box& box) {
    Measures m = Measure(dialog, box);
    // A caption wider than the screen is cut rather than widening the box off it.
    m.captionWidth =
        std::min<int>(m.captionWidth, GetSystemMetrics(SM_CXSCREEN) - FrameSize(dialog, {0, 0}).cx);
    box.layout = LayoutMessageBox(m);
    SIZE frame = FrameSize(dialog, box.layout.client);
    // A text taller than the screen shows as many lines as fit; the buttons stay on the screen.
    int excess = frame.cy - GetSystemMetrics(SM_CYSCREEN);
    if (excess > 0) {
        m.text.cy = std::max<LONG>(0, m.text.cy - excess);
        box.layout = LayoutMessageBox(m);
        frame = FrameSize(dialog, box.layout.client);
    }
    POINT at = Placement(dialog, frame);
    SetWindowPos(dialog, nullptr, at.x, at.y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        const RECT& r = box.layout.buttons[i];
        MoveWindow(GetDlgItem(dialog, box.buttons[i].id), r.left, r.top, r.right - r.left, r.bottom - r.top,
                   FALSE);
    }
    const RECT& t = box.layout.text;
    MoveWindow(GetDlgItem(dialog, kTextId), t.left, t.top, t.right - t.left, t.bottom - t.top, FALSE);
}

void Paint(HWND dialog, const Box& box) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    if (box.icon)
        DrawIconEx(dc, box.layout.icon.left, box.layout.icon.top, box.icon, 32, 32, 0, nullptr, DI_NORMAL);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT r = box.layout.text;
    DrawTextW(dc, box.text.c_str(), int(box.text.size()), &r, kTextFormat);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, old);
    EndPaint(dialog, &ps);
}

// A button's own id ends the dialog with that id. Escape arrives as IDCANCEL even without such a
// button: an OK-only box then answers IDOK, while a Yes/No box has cancelId 0 and stays open.
INT_PTR OnCommand(HWND dialog, const Box& box, int id) {
    for (const ButtonLabel& b : box.buttons)
        if (b.id == id)
            return EndDialog(dialog, id);
    if (id == IDCANCEL && box.cancelId)
        return EndDialog(dialog, box.cancelId);
    return TRUE;
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Box& box = *reinterpret_cast<Box*>(lParam);
        Arrange(dialog, box);
        SetFocus(GetDlgItem(dialog, box.buttons[size_t(box.defaultIndex)].id));
        // FALSE tells the dialog manager that focus is already set; TRUE would let it choose the
        // control itself.
        return FALSE;
    }
    Box* box = BoxOf(dialog);
    if (!box)
        return FALSE;
    switch (msg) {
    case WM_PAINT:
        Paint(dialog, *box);
        return TRUE;
    case WM_COMMAND:
        return OnCommand(dialog, *box, LOWORD(wParam));
    }
    return FALSE;
}

Box MakeBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    Box box;
    box.text = text ? text : L"";
    box.caption = caption ? caption : L"Error";
    box.buttons = ButtonsFor(type);
    // The default-button bits count in steps of 0x100: MB_DEFBUTTON2 gives index 1. MB_DEFBUTTON3
    // on a two-button box gives 2, clamped to 1.
    box.defaultIndex = std::min<int>(int((type & MB_DEFMASK) >> 8), int(box.buttons.size()) - 1);
    if (LPCWSTR icon = IconFor(type))
        box.icon = LoadIconW(nullptr, icon);
    for (const ButtonLabel& b : box.buttons)
        if (b.id == IDCANCEL)
            box.cancelId = IDCANCEL;
    if (box.buttons.size() == 1)
        box.cancelId = box.buttons[0].id;
    return box;
}

// The items borrow their text pointers from the box, so it must outlive them. WS_GROUP on the
// first button and again on the text control bounds the group that the arrow keys move through.
std::vector<DialogItem> Items(const Box& box) {
    std::vector<DialogItem> items;
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                      (int(i) == box.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        items.push_back(
            DialogItem{box.buttons[i].id, L"Button", box.buttons[i].text, style, 0, 0, 0, 50, 14});
    }
    // Hidden: the box paints its own text, and the control keeps it findable by text.
    items.push_back(
        DialogItem{kTextId, L"Static", box.text.c_str(), SS_LEFT | SS_NOPREFIX | WS_GROUP, 0, 0, 0, 1, 1});
    return items;
}

// Disables the enabled, visible top-level windows; the owner is left to the modal loop.
std::vector<HWND> DisableTaskWindows() {
    std::vector<HWND> disabled;
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            // Only windows disabled here are recorded, so one that was already disabled is not
            // enabled by mistake afterwards.
            if (IsWindowEnabled(hwnd) && IsWindowVisible(hwnd)) {
                EnableWindow(hwnd, FALSE);
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    return disabled;
}

} // namespace
} // namespace user::msgbox

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    using namespace user::msgbox;
    Box box = MakeBox(text, caption, type);
    std::vector<user::DialogItem> items = Items(box);
    user::DialogTemplate t;
    t.caption = box.caption.c_str();
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_NOFAILCREATE | DS_CENTER |
              (box.cancelId ? WS_SYSMENU : 0);
    t.cx = 100, t.cy = 50;
    t.fontFace = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = items;
    MessageBeep(type & MB_ICONMASK);
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    HWND wasActive = GetActiveWindow();
    std::vector<HWND> disabled;
    if (type & (MB_TASKMODAL | MB_SYSTEMMODAL)) { // a system-modal box is task-modal here
        disabled = DisableTaskWindows();
        if (root && std::erase(disabled, root))
            EnableWindow(root, TRUE);
    }
    INT_PTR result = DialogBoxIndirectParamW(nullptr, &t, root, BoxProc, reinterpret_cast<LPARAM>(&box));
    for (HWND hwnd : disabled)
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    // A box without an owner closed while every window was disabled, so nothing took the activation:
    // it goes back to the window that had it, or the keys would reach no window.
    if (!GetActiveWindow() && IsWindow(wasActive) && IsWindowEnabled(wasActive) && IsWindowVisible(wasActive))
        SetActiveWindow(wasActive);
    return result > 0 ? int(result) : 0;
}
