#include "app/page_image.h"

#include "hostlib/common/lcc.h"
#include "hostlib/image/vizfuncs.h"
#include "platform/windows.h"

#include <map>
#include <memory>

namespace host {
namespace {

std::map<HWND, std::unique_ptr<PViz>>& Images() {
    static std::map<HWND, std::unique_ptr<PViz>> images;
    return images;
}

} // namespace

bool ShowImageOnPage(HWND pageView, LPCWSTR path) {
    auto image = std::make_unique<PViz>();
    // The page draws the pixels at every paint, so a file whose pixels do not decode is refused here.
    if (!VIZ_OpenImage2VIZ(path, image.get(), 15, 0) || !image->GetHandle())
        return false;
    Images()[pageView] = std::move(image);
    InvalidateRect(pageView, nullptr, FALSE);
    return true;
}

bool PageHasImage(HWND pageView) {
    return Images().count(pageView) != 0;
}

void PaintPageImage(HWND pageView, HDC dc, const RECT& sheet) {
    auto found = Images().find(pageView);
    if (found == Images().end())
        return;
    PViz& image = *found->second;
    SIZE size{0, 0};
    if (!LCC_GetBmpRectSize(&size, image.GetImageWidth(), image.GetImageHeight(), sheet, 0))
        return;
    const LONG left = sheet.left + (sheet.right - sheet.left - size.cx) / 2;
    const LONG top = sheet.top + (sheet.bottom - sheet.top - size.cy) / 2;
    const RECT target{left, top, left + size.cx, top + size.cy};
    VIZ_DrawImage(dc, &image, POINT{0, 0}, pageView, &target, 0);
}

void ForgetPageImage(HWND pageView) {
    Images().erase(pageView);
}

} // namespace host
