// DrawTextW and DrawTextExW: text laid out in lines inside a rectangle. Layout works in device
// pixels; the rectangle, the margins and the results are logical units. Vertical alignment
// (DT_VCENTER, DT_BOTTOM) applies to single-line text only, as the platform documents.
#include "platform/gdi/text_layout.h"
#include "platform/gdi/text_run.h"
#include "platform/kernel/saturate.h"

#include <algorithm>
#include <cwchar>

namespace gdi {
namespace {

// Lays text out into lines inside a rectangle, then either measures or paints them. DrawTextImpl
// resolves the tab bits before any other flag is tested, builds a Frame from the rectangle, font
// metrics and margins, and has Layout turn the text into TextLines. With DT_CALCRECT, CalcRect
// writes the far corner and nothing is painted; otherwise FirstLineTop and LineLeft place the
// lines and PaintLines draws them. Everything between reads the same Frame in device pixels, and
// lengths go back to logical units only on return.
struct Frame {
    RECT box;       // the rectangle less its margins, in device pixels
    int lineHeight; // device pixels
    int leftMargin = 0, rightMargin = 0;
};

unsigned ResolveTabs(unsigned format, int* tabChars) {
    if (format & DT_TABSTOP) {
        *tabChars = int((format >> 8) & 0xFF);
        // Format 0x0480 means a tab of 4 characters; left in place, its 0x0400 bit would be read
        // as DT_CALCRECT and nothing would be painted.
        format &= ~0xFF00u; // the tab length takes the bits of the flags it shares
    }
    return format;
}

// Positions are worked out in 64 bits: the box may span all of int's range.
long long FirstLineTop(const Frame& f, unsigned format, int lines) {
    if (!(format & DT_SINGLELINE))
        return f.box.top;
    long long height = (long long)f.lineHeight * lines;
    if (format & DT_VCENTER)
        return f.box.top + ((long long)f.box.bottom - f.box.top - height) / 2;
    if (format & DT_BOTTOM)
        return f.box.bottom - height;
    return f.box.top;
}

long long LineLeft(const Frame& f, unsigned format, int width) {
    if (format & DT_CENTER)
        return f.box.left + ((long long)f.box.right - f.box.left - width) / 2;
    if (format & DT_RIGHT)
        return (long long)f.box.right - width;
    return f.box.left;
}

void PaintLines(Dc& dc, RealizedFont& font, const std::vector<TextLine>& lines, const Frame& f,
                unsigned format, long long top) {
    ClippedSink clipped(dc, (format & DT_NOCLIP) ? nullptr : &f.box);
    FontObject* object = FindFont(dc.state.font);
    RunStyle style;
    style.underline = object && object->log.lfUnderline;
    style.strikeOut = object && object->log.lfStrikeOut;
    // With DT_PREFIXONLY glyphs and background are skipped, but the advances still move the pen,
    // so the prefix underline lands in its usual place.
    style.glyphs = !(format & DT_PREFIXONLY);
    style.blankTabs = true;
    long long y = top;
    for (const TextLine& line : lines) {
        if ((format & DT_EDITCONTROL) && y != top && y + f.lineHeight > f.box.bottom)
            break; // an edit control shows no partly visible last line
        POINT cell{ClampPosition(LineLeft(f, format, line.Width())), ClampPosition(y)};
        if (dc.state.bkMode == OPAQUE && style.glyphs && !line.text.empty())
            FillBackground(
                dc, clipped.Get(),
                RECT{cell.x, cell.y, ClampPosition((long long)cell.x + line.Width()), cell.y + f.lineHeight});
        // PaintRun compares this with character indexes, so -1 matches none.
        style.underlineFrom = (format & DT_HIDEPREFIX) ? -1 : line.prefixAt;
        PaintRun(dc, clipped.Get(), font, cell, line.text, line.advances, style);
        y += f.lineHeight;
    }
}

Frame FrameOf(const DcState& s, const RECT& rect, const TEXTMETRICW& tm, unsigned format,
              const DRAWTEXTPARAMS* params) {
    Frame f{ToDeviceRect(s, rect), tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0)};
    f.leftMargin = params ? DeviceLengthX(s, params->iLeftMargin) : 0;
    f.rightMargin = params ? DeviceLengthX(s, params->iRightMargin) : 0;
    // Shrinking the box here makes wrapping, alignment and clipping all respect the margins.
    f.box.left = SaturateInt((long long)f.box.left + f.leftMargin);
    f.box.right = SaturateInt((long long)f.box.right - f.rightMargin);
    return f;
}

std::vector<TextLine> Layout(const DcState& s, RealizedFont& font, std::wstring_view text, unsigned format,
                             const Frame& f, int tabChars) {
    int charExtra = DeviceLengthX(s, s.charExtra);
    LayoutRules rules{format, SaturateInt((long long)f.box.right - f.box.left),
                      tabChars * font.Metrics().tmAveCharWidth,
                      [&](wchar_t c) { return font.Advance(char32_t(c)) + charExtra; }};
    std::vector<TextLine> lines;
    // LayoutText returns one empty line even for empty text; skipping it keeps the height at zero.
    if (!text.empty())
        lines = LayoutText(text, rules);
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
        for (TextLine& line : lines)
            line = Ellipsize(line, rules);
    return lines;
}

// DT_CALCRECT keeps the top-left corner and sets the far corner; in a mode whose y axis points up the
// text extends below the top, to smaller y.
int CalcRect(const DcState& s, const std::vector<TextLine>& lines, const Frame& f, RECT& rect) {
    int width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.Width());
    int height = LogicalLengthY(s, SaturateInt((long long)f.lineHeight * int(lines.size())));
    // The y axis is flipped when exactly one of the two extents is negative; the returned height
    // is not negated with it.
    bool yUp = s.mapMode != MM_TEXT && (s.viewportExt.cy < 0) != (s.windowExt.cy < 0);
    // The margins were taken off the box, so they are added back: margins 4 and 6 around a
    // 90-pixel line give 100 before conversion.
    rect.right = SaturateInt(rect.left + (long long)LogicalLengthX(s, f.leftMargin + width + f.rightMargin));
    rect.bottom = SaturateInt(rect.top + (long long)(yUp ? -height : height));
    return height;
}

int DrawTextImpl(HDC hdc, LPCWSTR text, int count, LPRECT rect, unsigned format,
                 const DRAWTEXTPARAMS* params) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect || (!text && count != 0))
        return 0;
    if (count < 0)
        count = int(std::wcslen(text));
    int tabChars = params && params->iTabLength > 0 ? params->iTabLength : 8;
    format = ResolveTabs(format, &tabChars);
    const DcState& s = dc->state;
    RealizedFont& font = FontOfDc(*dc);
    Frame f = FrameOf(s, *rect, font.Metrics(), format, params);
    std::vector<TextLine> lines =
        Layout(s, font, std::wstring_view(count ? text : L"", size_t(count)), format, f, tabChars);
    if (format & DT_CALCRECT)
        return CalcRect(s, lines, f, *rect);

    long long top = FirstLineTop(f, format, int(lines.size()));
    PaintLines(*dc, font, lines, f, format, top);
    long long height = (long long)f.lineHeight * int(lines.size());
    bool aligned = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    // Aligned text returns the distance from the box top to the text's bottom: a 20-pixel line
    // centred in 100 gives 40 + 20 = 60.
    return LogicalLengthY(s, SaturateInt(aligned ? top + height - f.box.top : height));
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
    // DrawTextImpl resolves a negative count only in its own copy, so the length is measured again
    // here.
    if (params && text)
        params->uiLengthDrawn = UINT(count < 0 ? std::wcslen(text) : size_t(count));
    return drawn;
}
