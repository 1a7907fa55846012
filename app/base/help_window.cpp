/*
 * Shows help texts in a single reusable top-level window. ShowHelp opens the window if needed,
 * stores the context and its text in one shared state, and asks for a repaint; the paint handler
 * draws from that state. Destroying the window resets the state, so the next request opens a new
 * one. The state has no lock, so these functions belong on the thread that runs the window.
 */
#include "app/base/help_window.h"

#include "hostlib/common/lcc.h"
#include "platform/windows.h"

#include <string>

namespace host {

const wchar_t kHelpWindowClass[] = L"DODHostHelp";

namespace {

const wchar_t kHelpSection[] = L"DODHostHelp";
// Help texts run longer than the host's other texts.
constexpr int kHelpTextChars = 4096;
constexpr int kMargin = 12;
constexpr int kWidth = 420;
constexpr int kHeight = 300;

struct HelpState {
    HWND window = nullptr;
    DWORD_PTR context = 0;
    CString text;
};

HelpState& State() {
    static HelpState state;
    return state;
}

CString Load(const wchar_t* key) {
    // The buffer is filled in place and then cut to the length reported; zero or a negative length
    // leaves an empty string, which HelpTextFor takes as a missing text.
    std::wstring text(kHelpTextChars, L'\0');
    const int length = LCC_LoadStringFromFile(text.data(), kHelpSection, key, kHelpTextChars);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return CString(text.c_str());
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    InflateRect(&client, -kMargin, -kMargin);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // Painting reads the stored text, so a repaint needs no file access. The font, background mode
    // and colour selected here are put back before EndPaint.
    const CString& text = State().text;
    DrawTextW(dc, text, text.GetLength(), &client, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
    SelectObject(dc, font);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK HelpProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_SIZE:
        // Line breaks depend on the width, so a new size redraws the whole client area, not just
        // the part uncovered.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            DestroyWindow(hwnd);
        return 0;
    case WM_NCDESTROY:
        // Clears the window handle along with context and text; a stale handle would make ShowHelp
        // try to reuse a destroyed window.
        State() = HelpState();
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND OpenWindow() {
    WNDCLASSW wc{};
    // The class outlives the window, so a second opening finds it registered and skips
    // RegisterClassW, which would fail for a duplicate name.
    if (!GetClassInfoW(nullptr, kHelpWindowClass, &wc)) {
        wc.lpfnWndProc = HelpProc;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kHelpWindowClass;
        if (!RegisterClassW(&wc))
            return nullptr;
    }
    return CreateWindowExW(0, kHelpWindowClass, L"Help", WS_OVERLAPPEDWINDOW, 120, 80, kWidth, kHeight,
                           nullptr, nullptr, nullptr, nullptr);
}

} // namespace

CString HelpTextFor(DWORD_PTR context) {
    CString key;
    // The key has upper-case digits and no padding: context 0x203ea gives "0x203EA". The cast
    // keeps the low 32 bits.
    key.Format(L"0x%X", static_cast<UINT>(context));
    CString text = Load(key);
    if (text.IsEmpty())
        text.Format(Load(L"Missing"), static_cast<UINT>(context));
    // Runs after either lookup, so the "Missing" text may contain the two-character line break
    // too.
    text.Replace(L"\\n", L"\r\n");
    return text;
}

HWND ShowHelp(DWORD_PTR context) {
    HelpState& state = State();
    // When the window cannot be made, the function returns before context and text are touched.
    if (!state.window && !(state.window = OpenWindow()))
        return nullptr;
    state.context = context;
    state.text = HelpTextFor(context);
    ShowWindow(state.window, SW_SHOW);
    SetForegroundWindow(state.window);
    InvalidateRect(state.window, nullptr, TRUE);
    return state.window;
}

HWND HelpWindow() {
    return State().window;
}

DWORD_PTR HelpWindowContext() {
    return State().context;
}

} // namespace host
