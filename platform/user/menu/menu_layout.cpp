// Menu geometry. Measures come from the menu font; a pop-up has a three-pixel frame, items are the
// font's height plus padding, separators nine pixels.
#include "platform/gdi/gdi.h"
#include "platform/user/menu/menu_look.h"

#include <algorithm>

namespace user::menu {
namespace {

// Turns a menu's items into rectangles and a total size, which painting and hit-testing then
// share, so that both work from the same geometry. Both layouts look the handle up, measure the
// text with the menu font through a short-lived memory DC and place the items in order, the
// rectangle at index i belonging to item i. Pop-up rectangles already include the frame's offset,
// while bar rectangles start at 0,0. An unknown handle gives an empty layout.
constexpr int kFrame = 3, kSeparator = 9, kCheckColumn = 18, kArrowColumn = 16, kAccelGap = 12, kBarPad = 7;

struct Measurer {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    // The font has to leave the DC before the DC is deleted, so the old object goes back first.
    ~Measurer() {
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // Measures the text as it is shown: a single & is dropped and && counts as one, the ++i in the
    // condition stepping onto the second. "&Save" is measured as "Save" and "A&&B" as "A&B".
    int Width(const std::wstring& text) const {
        std::wstring shown;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != L'&' || (i + 1 < text.size() && text[i + 1] == L'&' && ++i))
                shown += text[i];
        SIZE size{0, 0};
        GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &size);
        return size.cx;
    }
    int Height() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        return std::max<int>(tm.tmHeight + 4, 16);
    }
};

SIZE ItemSize(const Measurer& m, const Item& item) {
    if (item.IsSeparator())
        return SIZE{kCheckColumn + kArrowColumn, kSeparator};
    // A label 40 wide with an accelerator 30 wide gives 18 + 40 + 12 + 30 + 16 = 116. Without a
    // tab, substr(0, npos) is the whole text.
    size_t tab = item.text.find(L'\t');
    int width = m.Width(item.text.substr(0, tab));
    if (tab != std::wstring::npos)
        width += kAccelGap + m.Width(item.text.substr(tab + 1));
    return SIZE{kCheckColumn + width + kArrowColumn, m.Height()};
}

} // namespace

HFONT MenuFont() {
    return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

PopupLayout LayoutPopup(HMENU handle, int maxHeight) {
    PopupLayout out;
    Menu* menu = Find(handle);
    if (!menu)
        return out;
    Measurer m;
    int x = kFrame, y = kFrame, columnStart = 0, columnWidth = 0, bottom = kFrame;
    // Stretches the column's items to its widest one, so that highlight and hit area fill the
    // column. It reads columnStart and columnWidth, so it runs before they are reset.
    auto closeColumn = [&](size_t end) {
        for (size_t i = size_t(columnStart); i < end; ++i)
            out.items[i].right = out.items[i].left + columnWidth;
        x += columnWidth;
    };
    for (size_t i = 0; i < menu->items.size(); ++i) {
        SIZE s = ItemSize(m, menu->items[i]);
        bool asked = (menu->items[i].flags & (MF_MENUBREAK | MF_MENUBARBREAK)) && i > 0;
        // The first test leaves at least one item in a column, even one taller than the limit.
        // With maxHeight 100 and 17-pixel items the fifth ends at 88; the sixth would end at 105,
        // past 97, and starts a new column.
        if (i > size_t(columnStart) && (asked || y + s.cy > maxHeight - kFrame)) {
            closeColumn(i);
            columnStart = int(i), columnWidth = 0, y = kFrame;
        }
        out.items.push_back(RECT{x, y, x + s.cx, y + s.cy});
        columnWidth = std::max<int>(columnWidth, s.cx);
        y += s.cy;
        bottom = std::max(bottom, y);
    }
    closeColumn(menu->items.size());
    out.size = SIZE{x + kFrame, bottom + kFrame};
    return out;
}

BarLayout LayoutBar(HMENU handle, int width) {
    BarLayout out;
    Menu* menu = Find(handle);
    if (!menu)
        return out;
    Measurer m;
    int row = GetSystemMetrics(SM_CYMENU), x = 0, y = 0;
    for (const Item& item : menu->items) {
        int w = m.Width(item.text) + 2 * kBarPad;
        // An item wider than the bar still gets a row, since x > 0 keeps the first item of a row
        // from wrapping.
        if (x > 0 && x + w > width)
            x = 0, y += row;
        out.items.push_back(RECT{x, y, x + w, y + row});
        x += w;
    }
    out.height = menu->items.empty() ? row : y + row;
    return out;
}

int ItemAt(const std::vector<RECT>& items, POINT p) {
    for (size_t i = 0; i < items.size(); ++i)
        if (p.x >= items[i].left && p.x < items[i].right && p.y >= items[i].top && p.y < items[i].bottom)
            return int(i);
    return -1;
}

} // namespace user::menu
