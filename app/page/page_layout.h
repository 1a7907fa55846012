// Where the page sits in the page view: an upright A4 sheet centred on the workspace, as large as
// the margins allow, with its shadow below and to the right.
#pragma once

#include "platform/kernel/wintypes.h"

namespace host {

constexpr int kWorkspaceMargin = 16;
constexpr int kShadowOffset = 3;

struct PageLayout {
    RECT page;   // the white sheet, half-open
    RECT shadow; // the sheet's rectangle moved by the shadow offset, drawn first
};

// For a client area of `width` x `height`; an area too small for a sheet gives empty rectangles.
PageLayout LayoutPage(int width, int height);

} // namespace host
