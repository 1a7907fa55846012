#include "platform/user/controls/text.h"

namespace user::controls {
namespace {

constexpr int kFallbackCharWidth = 6;
constexpr int kFallbackLineHeight = 13;

} // namespace

int TextWidth(HDC dc, const wchar_t* text, int count) {
    if (count <= 0)
        return 0;
    SIZE size{0, 0};
    if (&GetTextExtentPoint32W && GetTextExtentPoint32W(dc, text, count, &size))
        return size.cx;
    return count * kFallbackCharWidth;
}

std::vector<int> PrefixWidths(HDC dc, const std::wstring& text) {
    std::vector<int> widths(text.size() + 1, 0);
    if (text.empty())
        return widths;
    SIZE size{};
    int fit = 0;
    if (&GetTextExtentExPointW &&
        GetTextExtentExPointW(dc, text.c_str(), int(text.size()), 0x7FFFFFFF, &fit, widths.data() + 1, &size))
        return widths;
    for (size_t i = 1; i <= text.size(); ++i)
        widths[i] = TextWidth(dc, text.c_str(), int(i));
    return widths;
}

int LineHeight(HDC dc) {
    TEXTMETRICW tm{};
    if (&GetTextMetricsW && GetTextMetricsW(dc, &tm) && tm.tmHeight > 0)
        return tm.tmHeight;
    return kFallbackLineHeight;
}

int DrawTextSafe(HDC dc, const std::wstring& text, RECT* rect, UINT format) {
    if (!&DrawTextW)
        return 0;
    return DrawTextW(dc, text.c_str(), int(text.size()), rect, format);
}

void DrawControlText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool enabled) {
    int oldMode = SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawTextSafe(dc, text, &rect, format);
    } else {
        COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        DrawTextSafe(dc, text, &shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextSafe(dc, text, &rect, format);
        SetTextColor(dc, old);
    }
    SetBkMode(dc, oldMode);
}

SIZE MeasureText(HDC dc, const std::wstring& text, int width, UINT format) {
    RECT r{0, 0, width, 0};
    if (!&DrawTextW)
        return SIZE{TextWidth(dc, text.c_str(), int(text.size())), LineHeight(dc)};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace user::controls
