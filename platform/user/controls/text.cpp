/*
 * Measures and draws text with whatever font is selected in the DC, so callers select theirs
 * first. Strings go to GDI with explicit lengths. DrawControlText draws once for enabled text and
 * twice for disabled text, then restores the background mode, colour and font it changed.
 */
#include "platform/user/controls/text.h"

namespace user::controls {

int TextWidth(HDC dc, const wchar_t* text, int count) {
    if (count <= 0)
        return 0;
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text, count, &size);
    return size.cx;
}

std::vector<int> PrefixWidths(HDC dc, const std::wstring& text) {
    // Slot 0 stays 0 and GDI fills the rest from slot 1, so "abc" gives four entries. The extent
    // limit is the largest int, so no character is cut off.
    std::vector<int> widths(text.size() + 1, 0);
    if (text.empty())
        return widths;
    SIZE size{};
    int fit = 0;
    GetTextExtentExPointW(dc, text.c_str(), int(text.size()), 0x7FFFFFFF, &fit, widths.data() + 1, &size);
    return widths;
}

int LineHeight(HDC dc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm.tmHeight;
}

int DrawWideText(HDC dc, const std::wstring& text, RECT* rect, UINT format) {
    return DrawTextW(dc, text.c_str(), int(text.size()), rect, format);
}

namespace {

// The DC's font without antialiasing: an embossed label is drawn in two solid colours, and grey
// edges would blend the highlight away under the shadow.
HFONT SolidVariant(HDC dc) {
    LOGFONTW log{};
    // On failure the caller draws with the font already selected.
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof log, &log))
        return nullptr;
    log.lfQuality = NONANTIALIASED_QUALITY;
    return CreateFontIndirectW(&log);
}

} // namespace

void DrawControlText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool enabled) {
    int oldMode = SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawWideText(dc, text, &rect, format);
    } else {
        HFONT solid = SolidVariant(dc);
        HGDIOBJ oldFont = solid ? SelectObject(dc, solid) : nullptr;
        COLORREF old = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        DrawWideText(dc, text, &shifted, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        // The shadow pass goes second so that it covers the highlight where the two overlap.
        DrawWideText(dc, text, &rect, format);
        SetTextColor(dc, old);
        if (solid) {
            // A font must be out of the DC before it is deleted.
            SelectObject(dc, oldFont);
            DeleteObject(solid);
        }
    }
    SetBkMode(dc, oldMode);
}

SIZE MeasureText(HDC dc, const std::wstring& text, int width, UINT format) {
    // The height starts at 0 because DT_CALCRECT computes it. It may also change the right edge,
    // so the returned width can differ from `width`.
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace user::controls
