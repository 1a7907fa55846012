// Message box geometry: margins and button sizes in dialog units of the message font (push buttons
// 50 x 14, 4 apart), the 32-pixel icon at the top left, the text beside it and centred on the icon
// when it is shorter, and the row of buttons centred under both.
#include "platform/user/msgbox/msgbox_layout.h"

#include <algorithm>

namespace user::msgbox {
namespace {

int Du(int units, int base, int divisor) {
    return (units * base + divisor / 2) / divisor;
}

constexpr int kIconSize = 32;

} // namespace

int MaxTextWidth(int screenWidth) {
    return std::max(200, screenWidth * 5 / 8);
}

Layout LayoutMessageBox(const Measures& m) {
    Layout out;
    int marginX = Du(7, m.base.cx, 4), marginY = Du(7, m.base.cy, 8);
    int buttonW = Du(50, m.base.cx, 4), buttonH = Du(14, m.base.cy, 8), gap = Du(4, m.base.cx, 4);
    int iconSpace = m.icon ? kIconSize + marginX : 0;
    int bodyH = std::max(m.text.cy, m.icon ? kIconSize : 0);
    int rowW = m.buttons * buttonW + (m.buttons - 1) * gap;
    int width = std::max({marginX * 2 + iconSpace + m.text.cx, marginX * 2 + rowW, m.captionWidth});
    out.client = SIZE{width, marginY + bodyH + marginY + buttonH + marginY};
    if (m.icon)
        out.icon = RECT{marginX, marginY, marginX + kIconSize, marginY + kIconSize};
    int textTop = marginY + (bodyH - m.text.cy) / 2;
    out.text = RECT{marginX + iconSpace, textTop, marginX + iconSpace + m.text.cx, textTop + m.text.cy};
    int left = (width - rowW) / 2, top = marginY + bodyH + marginY;
    for (int i = 0; i < m.buttons; ++i)
        out.buttons.push_back(
            RECT{left + i * (buttonW + gap), top, left + i * (buttonW + gap) + buttonW, top + buttonH});
    return out;
}

} // namespace user::msgbox
