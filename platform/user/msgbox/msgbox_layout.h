// The geometry of a message box, computed from what was measured: the dialog base units, the
// wrapped text's size, whether there is an icon and how many buttons there are.
#pragma once

#include "platform/kernel/wintypes.h"

#include <vector>

namespace user::msgbox {

struct Measures {
    SIZE base{6, 13}; // dialog base units of the message font
    SIZE text{0, 0};  // the wrapped text
    bool icon = false;
    int buttons = 1;
    int captionWidth = 0; // the caption text, so that the title is not cut
};

struct Layout {
    SIZE client{0, 0};
    RECT icon{0, 0, 0, 0};
    RECT text{0, 0, 0, 0};
    std::vector<RECT> buttons; // left to right, centred under the text
};

// The widest the text may be before it wraps: five eighths of the screen, as the platform does.
int MaxTextWidth(int screenWidth);

Layout LayoutMessageBox(const Measures& m);

} // namespace user::msgbox
