// How a single-line edit shows its text: the text area inside a one-pixel margin, the horizontal
// scroll that keeps the caret in view, the selection in highlight colours and the blinking caret.
#include "platform/user/controls/edit.h"
#include "platform/user/controls/text.h"

#include <algorithm>

namespace user::controls {
namespace {

// Draws the edit's text and turns character positions into client x coordinates and back. What is
// measured or drawn comes from DisplayText, which has one character per model character, so model
// indexes fit masked text too. s.scroll is the pixel offset that XOfChar subtracts and CharFromX
// adds back. ScrollToCaret sets it from the caret, and painting only reads it, so it must run
// after the text or caret changes and before the repaint.
constexpr int kMargin = 1;

bool ShowsSelection(HWND hwnd, const EditState& s) {
    return s.model.HasSelection() && (s.focused || (StyleOf(hwnd) & ES_NOHIDESEL));
}

} // namespace

std::wstring DisplayText(HWND hwnd, const EditState& s) {
    if (StyleOf(hwnd) & ES_PASSWORD)
        return std::wstring(s.model.Text().size(), s.passwordChar);
    return s.model.Text();
}

RECT TextArea(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -kMargin, 0);
    return r;
}

int TextTop(HWND hwnd, HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(0, (RectHeight(client) - LineHeight(dc)) / 2);
}

int XOfChar(HWND hwnd, HDC dc, const EditState& s, size_t pos) {
    std::wstring text = DisplayText(hwnd, s);
    pos = std::min(pos, text.size());
    return TextArea(hwnd).left - s.scroll + TextWidth(dc, text.c_str(), int(pos));
}

// Reverses XOfChar. With prefix widths 0, 8, 16, a target of 3 gives 0 and a target of 4 gives 1,
// since the first midpoint rounds to 4. Points left of the text give 0, points past it the text
// length.
size_t CharFromX(HWND hwnd, HDC dc, const EditState& s, int x) {
    std::wstring text = DisplayText(hwnd, s);
    std::vector<int> widths = PrefixWidths(dc, text);
    int target = x - TextArea(hwnd).left + s.scroll;
    // The boundary nearest to the point: past half a character counts as after it.
    for (size_t i = 0; i + 1 < widths.size(); ++i)
        if (target < (widths[i] + widths[i + 1] + 1) / 2)
            return i;
    return text.size();
}

void ScrollToCaret(HWND hwnd, EditState& s) {
    if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        s.scroll = 0;
        return;
    }
    ControlDC dc(hwnd);
    std::wstring text = DisplayText(hwnd, s);
    int width = RectWidth(TextArea(hwnd));
    int caret = TextWidth(dc.dc(), text.c_str(), int(s.model.Caret()));
    int total = TextWidth(dc.dc(), text.c_str(), int(text.size()));
    if (width <= 0)
        return;
    // Scrolls a third of the width further than needed, so the next few characters typed or passed
    // don't scroll again. With width 90, scroll 0 and caret 200 the scroll becomes 140, and the
    // caret shows at 60.
    if (caret < s.scroll)
        s.scroll = std::max(0, caret - width / 3);
    else if (caret >= s.scroll + width)
        s.scroll = caret - width + width / 3;
    if (total < width)
        s.scroll = 0;
    // Pulls the scroll back after text is deleted, yet leaves a third of the width free behind the
    // end for the caret.
    s.scroll = std::max(0, std::min(s.scroll, std::max(0, total - width + width / 3)));
}

// Setting the timer again under the same id restarts its interval, so the caret stays lit for a
// full blink after each call.
void ShowCaretNow(HWND hwnd, EditState& s) {
    if (s.focused) {
        s.caretOn = true;
        SetTimer(hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void PaintEdit(HWND hwnd, HDC dc, const EditState& s) {
    DWORD style = StyleOf(hwnd);
    bool enabled = IsWindowEnabled(hwnd);
    bool plain = enabled && !(style & ES_READONLY);
    HBRUSH brush = AskColors(hwnd, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, dc);
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    // The font must be in the dc before TextTop, LineHeight and XOfChar measure with it. The
    // background was filled before clipping so that the margins get painted as well.
    SelectObject(dc, ControlFont(hwnd));
    RECT area = TextArea(hwnd);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    std::wstring text = DisplayText(hwnd, s);
    int top = TextTop(hwnd, dc), height = LineHeight(dc);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, area.left - s.scroll, top, text.c_str(), int(text.size()));
    if (ShowsSelection(hwnd, s)) {
        int x0 = XOfChar(hwnd, dc, s, s.model.SelStart()), x1 = XOfChar(hwnd, dc, s, s.model.SelEnd());
        RECT sel{x0, top, x1, top + height};
        FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        size_t start = s.model.SelStart();
        TextOutW(dc, x0, top, text.c_str() + start, int(s.model.SelEnd() - start));
    }
    // Comes last, because inverting works on the finished pixels and so shows up on both normal
    // and highlighted text.
    if (s.focused && s.caretOn) {
        int x = XOfChar(hwnd, dc, s, s.model.Caret());
        PatBlt(dc, x, top, 1, height, DSTINVERT);
    }
}

} // namespace user::controls
