// DrawTextW and DrawTextExW: text laid out in lines inside a rectangle. Layout works in device
// pixels; the rectangle, the margins and the results are logical units. Vertical alignment
// (DT_VCENTER, DT_BOTTOM) applies to single-line text only, as the platform documents.
#include "platform/gdi/text_layout.h"
#include "platform/gdi/text_run.h"

#include <algorithm>
#include <cwchar>

namespace gdi {
namespace {

struct Frame {
    RECT box;       // the rectangle less its margins, in device pixels
    int lineHeight; // device pixels
};

unsigned ResolveTabs(unsigned format, int* tabChars) {
    if (format & DT_TABSTOP) {
        *tabChars = int((format >> 8) & 0xFF);
        format &= ~0xFF00u; // the tab length takes the bits of the flags it shares
    }
    return format;
}

int FirstLineTop(const Frame& f, unsigned format, int lines) {
    if (!(format & DT_SINGLELINE))
        return f.box.top;
    int height = f.lineHeight * lines;
    if (format & DT_VCENTER)
        return f.box.top + (f.box.bottom - f.box.top - height) / 2;
    if (format & DT_BOTTOM)
        return f.box.bottom - height;
    return f.box.top;
}

int LineLeft(const Frame& f, unsigned format, int width) {
    if (format & DT_CENTER)
        return f.box.left + (f.box.right - f.box.left - width) / 2;
    if (format & DT_RIGHT)
        return f.box.right - width;
    return f.box.left;
}

void PaintLines(Dc& dc, RealizedFont& font, const std::vector<TextLine>& lines, const Frame& f,
                unsigned format, int top) {
    ClippedSink clipped(dc, (format & DT_NOCLIP) ? nullptr : &f.box);
    FontObject* object = FindFont(dc.state.font);
    RunStyle style;
    style.underline = object && object->log.lfUnderline;
    style.strikeOut = object && object->log.lfStrikeOut;
    style.glyphs = !(format & DT_PREFIXONLY);
    style.blankTabs = true;
    int y = top;
    for (const TextLine& line : lines) {
        if ((format & DT_EDITCONTROL) && y != top && y + f.lineHeight > f.box.bottom)
            break; // an edit control shows no partly visible last line
        POINT cell{LineLeft(f, format, line.Width()), y};
        if (dc.state.bkMode == OPAQUE && style.glyphs && !line.text.empty())
            FillBackground(dc, clipped.Get(),
                           RECT{cell.x, cell.y, cell.x + line.Width(), cell.y + f.lineHeight});
        style.underlineFrom = (format & DT_HIDEPREFIX) ? -1 : line.prefixAt;
        PaintRun(dc, clipped.Get(), font, cell, line.text, line.advances, style);
        y += f.lineHeight;
    }
}

int DrawTextImpl(HDC hdc, LPCWSTR text, int count, LPRECT rect, unsigned format,
                 const DRAWTEXTPARAMS* params) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect || (!text && count != 0))
        return 0;
    if (count < 0)
        count = int(std::wcslen(text));
    DcState& s = dc->state;
    RealizedFont& font = FontOfDc(*dc);
    const TEXTMETRICW& tm = font.Metrics();
    int tabChars = params && params->iTabLength > 0 ? params->iTabLength : 8;
    format = ResolveTabs(format, &tabChars);

    Frame f{ToDeviceRect(s, *rect), tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0)};
    int leftMargin = params ? DeviceLengthX(s, params->iLeftMargin) : 0;
    int rightMargin = params ? DeviceLengthX(s, params->iRightMargin) : 0;
    f.box.left += leftMargin;
    f.box.right -= rightMargin;

    int charExtra = DeviceLengthX(s, s.charExtra);
    LayoutRules rules{format, f.box.right - f.box.left, tabChars * tm.tmAveCharWidth,
                      [&](wchar_t c) { return font.Advance(char32_t(c)) + charExtra; }};
    std::vector<TextLine> lines;
    if (count > 0)
        lines = LayoutText(std::wstring_view(text, size_t(count)), rules);
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        for (TextLine& line : lines)
            line = Ellipsize(line, rules);

    int height = f.lineHeight * int(lines.size());
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const TextLine& line : lines)
            width = std::max(width, line.Width());
        rect->right = rect->left + LogicalLengthX(s, leftMargin + width + rightMargin);
        rect->bottom = rect->top + LogicalLengthY(s, height);
        return LogicalLengthY(s, height);
    }
    int top = FirstLineTop(f, format, int(lines.size()));
    PaintLines(*dc, font, lines, f, format, top);
    bool aligned = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    return LogicalLengthY(s, aligned ? top + height - f.box.top : height);
}

} // namespace
} // namespace gdi

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    return gdi::DrawTextImpl(hdc, text, count, rect, format, nullptr);
}

int DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
    if (params && params->cbSize != sizeof(DRAWTEXTPARAMS))
        return 0;
    int drawn = gdi::DrawTextImpl(hdc, text, count, rect, format & ~UINT(DT_MODIFYSTRING), params);
    if (params && text)
        params->uiLengthDrawn = UINT(count < 0 ? std::wcslen(text) : size_t(count));
    return drawn;
}
