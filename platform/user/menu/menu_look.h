// Laying out and painting menus in the classic look: pop-ups with a raised frame, a check column, the
// text and its accelerator after a tab, and an arrow for sub-menus; the menu bar as rows of items.
#pragma once

#include "platform/user/menu/menu_model.h"

namespace user::menu {

struct PopupLayout {
    SIZE size{0, 0};
    std::vector<RECT> items; // client coordinates, one per item
};

struct BarLayout {
    int height = 0;
    std::vector<RECT> items; // relative to the bar's top-left corner
};

HFONT MenuFont();
// Items go down a column until `maxHeight` would be passed (or an item asks for a break), then on
// in a new column to the right.
PopupLayout LayoutPopup(HMENU menu, int maxHeight);
void PaintPopup(HDC dc, HMENU menu, const PopupLayout& layout, int selected);
BarLayout LayoutBar(HMENU menu, int width);
// The `selected` title looks pressed while its pop-up is `open`, raised while only the title is chosen.
void PaintBar(HDC dc, HMENU menu, const RECT& bar, const BarLayout& layout, int selected, bool open);

// The item at a point (client / bar coordinates), -1 for none.
int ItemAt(const std::vector<RECT>& items, POINT p);

} // namespace user::menu
