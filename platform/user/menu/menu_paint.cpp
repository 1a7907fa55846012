// Painting menus. A selected item is filled with the highlight colour; a grayed one is embossed
// (white one pixel down and right, then grey) unless it is selected.
#include "platform/gdi/gdi.h"
#include "platform/user/menu/menu_look.h"
#include "platform/user/user.h"

namespace user::menu {
namespace {

// Draws menus from a finished layout without measuring anything: the background and frame first,
// then each item in its rectangle. The two column widths equal those the layout reserved; if they
// differ, labels are cut off or run into the marks. The painting entry points select the menu font
// and transparent text mode for the helpers and put both back, and each helper restores what it
// changes in the DC.
constexpr int kCheckColumn = 18, kArrowColumn = 16;

void Text(HDC dc, const std::wstring& text, RECT r, UINT format, COLORREF color) {
    COLORREF old = SetTextColor(dc, color);
    // Without DT_NOPREFIX, DrawTextW turns & into an underline, which matches the measured width
    // that leaves the & out.
    DrawTextW(dc, text.c_str(), int(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
    SetTextColor(dc, old);
}

void ItemText(HDC dc, const Item& item, RECT r, bool selected) {
    r.left += kCheckColumn;
    r.right -= kArrowColumn;
    size_t tab = item.text.find(L'\t');
    std::wstring label = item.text.substr(0, tab),
                 accel = tab == std::wstring::npos ? L"" : item.text.substr(tab + 1);
    // Label and accelerator share one rectangle, one at its left and one at its right edge, so the
    // accelerators of a column line up.
    auto both = [&](RECT at, COLORREF color) {
        Text(dc, label, at, DT_LEFT, color);
        if (!accel.empty())
            Text(dc, accel, at, DT_RIGHT, color);
    };
    if (!item.IsEnabled() && !selected) {
        // The light copy goes first, so the grey text covers it and just its lower right rim stays
        // visible.
        both(RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, GetSysColor(COLOR_3DHILIGHT));
        both(r, GetSysColor(COLOR_GRAYTEXT));
        return;
    }
    COLORREF color = !item.IsEnabled() ? GetSysColor(COLOR_GRAYTEXT)
                     : selected        ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                       : GetSysColor(COLOR_MENUTEXT);
    both(r, color);
}

void Mark(HDC dc, const RECT& r, COLORREF color, bool arrow) {
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    int cy = (r.top + r.bottom) / 2;
    if (arrow) {
        // With r.right at 100 the arrow's base is at 90 and its tip at 94, inside the 16 pixels
        // the text leaves free.
        int x = r.right - kArrowColumn / 2 - 2;
        POINT tri[] = {{x, cy - 4}, {x + 4, cy}, {x, cy + 4}};
        Polygon(dc, tri, 3);
    } else {
        int x = r.left + 5;
        for (int d = 0; d < 3; ++d) { // a check mark three pixels thick
            POINT v[] = {{x, cy - 1 + d}, {x + 2, cy + 1 + d}, {x + 7, cy - 4 + d}};
            Polyline(dc, v, 3);
        }
    }
    // GDI does not delete a pen or brush properly while it is selected, so the old ones go back
    // first.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    DeleteObject(brush);
}

void PaintItem(HDC dc, const Item& item, const RECT& r, bool selected) {
    if (item.IsSeparator()) {
        // A two-pixel band around the middle: a separator from 20 to 29 has its line between 23
        // and 25. The return comes before the highlight, so a separator is not shown as selected.
        RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    if (selected)
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    COLORREF markColor = selected           ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                         : item.IsEnabled() ? GetSysColor(COLOR_MENUTEXT)
                                            : GetSysColor(COLOR_GRAYTEXT);
    if (item.flags & MF_CHECKED)
        Mark(dc, r, markColor, false);
    if (item.sub)
        Mark(dc, r, markColor, true);
    ItemText(dc, item, r, selected);
}

} // namespace

void PaintPopup(HDC dc, HMENU handle, const PopupLayout& layout, int selected) {
    Menu* menu = Find(handle);
    RECT frame{0, 0, layout.size.cx, layout.size.cy};
    // Background and frame are drawn even when the menu is gone, as the window does not erase
    // itself.
    FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    if (!menu)
        return;
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    // Letters must not paint their own background over the highlight.
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // Both sizes are checked because an open pop-up keeps its layout while the menu's items can
    // still be changed.
    for (size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i)
        PaintItem(dc, menu->items[i], layout.items[i], int(i) == selected);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

void PaintBar(HDC dc, HMENU handle, const RECT& bar, const BarLayout& layout, int selected, bool open) {
    FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
    Menu* menu = Find(handle);
    if (!menu)
        return;
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    int oldMode = SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu->items.size() && i < layout.items.size(); ++i) {
        RECT r = layout.items[i];
        // Bar layouts start at 0,0, so the items move to where the bar lies in the DC.
        OffsetRect(&r, bar.left, bar.top);
        if (int(i) == selected && open) {
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
            // Shifting after the edge is drawn moves the title alone, which makes it look pushed
            // in.
            OffsetRect(&r, 1, 1);
        } else if (int(i) == selected) {
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        }
        const Item& item = menu->items[i];
        COLORREF color = item.IsEnabled() ? GetSysColor(COLOR_MENUTEXT) : GetSysColor(COLOR_GRAYTEXT);
        Text(dc, item.text, r, DT_CENTER, color);
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

} // namespace user::menu
