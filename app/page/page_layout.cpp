#include "app/page/page_layout.h"

#include <algorithm>

namespace host {
namespace {

// A4 is 210 x 297 mm.
constexpr int kPageWide = 210;
constexpr int kPageHigh = 297;

} // namespace

PageLayout LayoutPage(int width, int height) {
    int roomWide = width - 2 * kWorkspaceMargin - kShadowOffset;
    int roomHigh = height - 2 * kWorkspaceMargin - kShadowOffset;
    if (roomWide <= 0 || roomHigh <= 0)
        return PageLayout{{0, 0, 0, 0}, {0, 0, 0, 0}};
    // The largest sheet of the right proportions that fits, in whole pixels.
    int pageHigh = std::min(roomHigh, roomWide * kPageHigh / kPageWide);
    int pageWide = pageHigh * kPageWide / kPageHigh;
    int left = kWorkspaceMargin + (roomWide - pageWide) / 2;
    int top = kWorkspaceMargin + (roomHigh - pageHigh) / 2;
    RECT page{left, top, left + pageWide, top + pageHigh};
    RECT shadow{page.left + kShadowOffset, page.top + kShadowOffset, page.right + kShadowOffset,
                page.bottom + kShadowOffset};
    return PageLayout{page, shadow};
}

} // namespace host
