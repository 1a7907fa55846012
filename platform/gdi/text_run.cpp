// Runs of text: advances, glyph painting and the lines of underlined and struck-out fonts. Text is
// blended over the target in the text colour whatever the DC's raster operation, as on the platform.
#include "platform/gdi/text_run.h"

#include "platform/kernel/saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gdi {
namespace {

int Scale(int length, long to, long from) {
    if (from == 0)
        return length;
    double v = double(length) * std::labs(to) / std::labs(from);
    return SaturateInt(std::llround(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

void PaintGlyph(Sink& sink, const Glyph& g, int x, int baseline, uint32_t color, bool mono) {
    std::vector<uint8_t> solid;
    for (int r = 0; r < g.rows; ++r) {
        const uint8_t* row = g.coverage.data() + size_t(r) * size_t(g.width);
        // Each row is thresholded into a copy, since the glyph's own coverage is const here; 128
        // and above becomes 255, the rest 0.
        if (mono) { // a two-colour target takes a pixel wholly or not at all
            solid.assign(row, row + g.width);
            for (uint8_t& c : solid)
                c = c >= 128 ? 255 : 0;
            row = solid.data();
        }
        // Rows count down from g.top above the baseline: with baseline 20 and top 12, row 0 lands
        // on y 8 and row 12 on the baseline itself.
        sink.BlendSpan(baseline - g.top + r, x + g.left, x + g.left + g.width, row, color);
    }
}

void PaintLine(Sink& sink, int x0, int x1, int top, int height, uint32_t color) {
    Paint paint;
    paint.color = color;
    for (int y = top; y < top + height; ++y)
        sink.FillSpan(y, x0, x1, paint);
}

} // namespace

int ClampPosition(long long position) {
    constexpr long long kFar = 1LL << 29;
    return int(std::clamp(position, -kFar, kFar));
}

int DeviceLengthX(const DcState& s, int logical) {
    return s.mapMode == MM_TEXT ? logical : Scale(logical, s.viewportExt.cx, s.windowExt.cx);
}
int LogicalLengthX(const DcState& s, int device) {
    return s.mapMode == MM_TEXT ? device : Scale(device, s.windowExt.cx, s.viewportExt.cx);
}
int LogicalLengthY(const DcState& s, int device) {
    return s.mapMode == MM_TEXT ? device : Scale(device, s.windowExt.cy, s.viewportExt.cy);
}

std::vector<int> RunAdvances(Dc& dc, RealizedFont& font, std::wstring_view text) {
    // The extra is rounded to whole pixels once and then added to each character, so measuring and
    // painting with these advances agree.
    int extra = DeviceLengthX(dc.state, dc.state.charExtra);
    std::vector<int> advances;
    advances.reserve(text.size());
    for (wchar_t c : text)
        advances.push_back(font.Advance(char32_t(c)) + extra);
    return advances;
}

int Sum(const std::vector<int>& advances) {
    long long total = 0;
    for (int a : advances)
        total += a;
    return SaturateInt(total);
}

void PaintRun(Dc& dc, Sink& sink, RealizedFont& font, POINT cellOrigin, std::wstring_view text,
              const std::vector<int>& advances, const RunStyle& style) {
    if (!sink.Ready())
        return;
    uint32_t color = TargetPixel(dc, dc.state.textColor);
    bool mono = IsMonochromeTarget(dc);
    cellOrigin = POINT{ClampPosition(cellOrigin.x), ClampPosition(cellOrigin.y)};
    int baseline = cellOrigin.y + font.Metrics().tmAscent;
    const FontLines& lines = font.Lines();
    // The pen runs in 64 bits and each glyph lands at a clamped position, so a long run that starts
    // far off the surface never overflows.
    long long x = cellOrigin.x;
    for (size_t i = 0; i < text.size() && i < advances.size(); ++i) {
        int at = ClampPosition(x);
        if (style.glyphs && !(style.blankTabs && text[i] == L'\t'))
            PaintGlyph(sink, font.GlyphOf(char32_t(text[i])), at, baseline, color, mono);
        if (int(i) == style.underlineFrom)
            PaintLine(sink, at, ClampPosition(x + advances[i]), cellOrigin.y + lines.underlineTop,
                      lines.underlineHeight, color);
        x += advances[i];
    }
    int from = ClampPosition(cellOrigin.x), to = ClampPosition(x);
    if (style.underline)
        PaintLine(sink, from, to, cellOrigin.y + lines.underlineTop, lines.underlineHeight, color);
    if (style.strikeOut)
        PaintLine(sink, from, to, cellOrigin.y + lines.strikeTop, lines.strikeHeight, color);
}

void FillBackground(Dc& dc, Sink& sink, const RECT& rect) {
    Paint paint;
    paint.color = TargetPixel(dc, dc.state.bkColor);
    const RECT r = sink.Visible(rect);
    for (int y = r.top; y < r.bottom; ++y)
        sink.FillSpan(y, r.left, r.right, paint);
}

ClippedSink::Saved ClippedSink::Narrow(Dc& dc, const RECT* clip) {
    Saved saved;
    // With narrowed left false, the constructor leaves the DC's clip alone.
    if (!clip)
        return saved;
    saved.narrowed = true;
    // The saved clip may itself be empty, meaning the DC had none, which is why narrowed is a
    // separate flag.
    saved.clip = dc.state.clip;
    Region cut(*clip);
    // Without a clip of its own the DC takes the cut rectangle alone.
    dc.state.clip = dc.state.clip ? Region::Intersect(*dc.state.clip, cut) : cut;
    return saved;
}

// The sink reads the clip when it is made; the DC's own clip is put back at once.
ClippedSink::ClippedSink(Dc& dc, const RECT* clip) : saved_(Narrow(dc, clip)), sink_(dc, R2_COPYPEN) {
    // saved_ is declared before sink_, so Narrow has already run when the sink is built; swapping
    // the members would build the sink with the unnarrowed clip.
    if (saved_.narrowed)
        dc.state.clip = std::move(saved_.clip);
}

} // namespace gdi
