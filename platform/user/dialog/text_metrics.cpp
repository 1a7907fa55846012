// The weak text seam of text_metrics.h.
#include "platform/user/dialog/text_metrics.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

__attribute__((weak)) BOOL GetTextExtentPoint32W(HDC, LPCWSTR, int, LPSIZE);
__attribute__((weak)) BOOL GetTextMetricsW(HDC, LPTEXTMETRICW);
__attribute__((weak)) int DrawTextW(HDC, LPCWSTR, int, LPRECT, UINT);
__attribute__((weak)) HFONT CreateFontIndirectW(const LOGFONTW*);

namespace user::text {
namespace {

// The selected font's cell height in pixels, or the dialog font's 13 when it cannot be read.
int FontHeight(HDC dc) {
    LOGFONTW lf{};
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    if (!font || !GetObjectW(font, sizeof lf, &lf) || lf.lfHeight == 0)
        return 13;
    int h = std::abs(int(lf.lfHeight));
    return lf.lfHeight < 0 ? h + (h + 4) / 5 : h;
}

int Length(const wchar_t* text, int count) {
    return count < 0 ? int(std::wcslen(text)) : count;
}

} // namespace

bool EngineAvailable() {
    return GetTextExtentPoint32W && GetTextMetricsW && DrawTextW && CreateFontIndirectW;
}

SIZE Extent(HDC dc, const wchar_t* text, int count) {
    SIZE size{0, 0};
    if (GetTextExtentPoint32W && GetTextExtentPoint32W(dc, text, count, &size))
        return size;
    int h = FontHeight(dc);
    return SIZE{Length(text, count) * std::max(1, (h * 6 + 6) / 13), h};
}

TEXTMETRICW Metrics(HDC dc) {
    TEXTMETRICW tm{};
    if (GetTextMetricsW && GetTextMetricsW(dc, &tm))
        return tm;
    tm.tmHeight = FontHeight(dc);
    tm.tmAscent = tm.tmHeight * 4 / 5;
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmAveCharWidth = std::max(1, (int(tm.tmHeight) * 5 + 6) / 13);
    return tm;
}

int Draw(HDC dc, const wchar_t* text, int count, RECT* rect, UINT format) {
    if (DrawTextW)
        return DrawTextW(dc, text, count, rect, format);
    if (!(format & DT_CALCRECT))
        return 0;
    SIZE s = Extent(dc, text, count);
    int width = rect->right - rect->left;
    int lines = (format & DT_WORDBREAK) && width > 0 ? std::max<int>(1, (s.cx + width - 1) / width) : 1;
    if (!(format & DT_WORDBREAK) || s.cx < width)
        rect->right = rect->left + s.cx;
    rect->bottom = rect->top + lines * s.cy;
    return lines * s.cy;
}

HFONT CreateFont(const LOGFONTW& lf) {
    return CreateFontIndirectW ? CreateFontIndirectW(&lf) : nullptr;
}

} // namespace user::text
