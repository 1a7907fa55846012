// Text measuring and drawing for the dialog manager, menus and the message box.
#include "platform/user/dialog/text_metrics.h"

#include "platform/gdi/gdi.h"

namespace user::text {

SIZE Extent(HDC dc, const wchar_t* text, int count) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text, count, &size);
    return size;
}

TEXTMETRICW Metrics(HDC dc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm;
}

int Draw(HDC dc, const wchar_t* text, int count, RECT* rect, UINT format) {
    return DrawTextW(dc, text, count, rect, format);
}

HFONT CreateFont(const LOGFONTW& lf) {
    return CreateFontIndirectW(&lf);
}

} // namespace user::text
