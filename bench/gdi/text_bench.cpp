// Text throughput: measuring and painting a line of dialog text, and laying out a wrapped paragraph,
// in characters per second.
#include "platform/gdi/gdi.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Members initialise in declaration order, so dc must stay first and the bitmap and font must
// precede the selections that use them.
struct TextTarget {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(640, 480, 1, 32, nullptr);
    // A negative height asks for a character height of 11 pixels, without internal leading.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // The old objects go back first because GDI objects should not be deleted while selected into
    // a DC.
    ~TextTarget() {
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// 69 characters; the wrapped paragraph repeats it 8 times with a space, giving 560.
const std::wstring kLine = L"The quick brown fox jumps over the lazy dog: Stamp Library 0123456789";

void SetCharRate(benchmark::State& state, size_t charsPerIteration) {
    state.counters["chars/s"] = benchmark::Counter(double(charsPerIteration) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void BM_GetTextExtent(benchmark::State& state) {
    TextTarget t;
    SIZE size;
    for (auto _ : state) {
        GetTextExtentPoint32W(t.dc, kLine.c_str(), int(kLine.size()), &size);
        benchmark::DoNotOptimize(size);
    }
    SetCharRate(state, kLine.size());
}
BENCHMARK(BM_GetTextExtent);

void BM_TextOut(benchmark::State& state) {
    TextTarget t;
    // Without this, TextOutW would also fill the background behind the glyphs.
    SetBkMode(t.dc, TRANSPARENT);
    for (auto _ : state)
        TextOutW(t.dc, 4, 4, kLine.c_str(), int(kLine.size()));
    SetCharRate(state, kLine.size());
}
BENCHMARK(BM_TextOut);

void BM_DrawTextWordBreak(benchmark::State& state) {
    TextTarget t;
    std::wstring paragraph;
    for (int i = 0; i < 8; ++i)
        paragraph += kLine + L" ";
    for (auto _ : state) {
        // Set afresh each time because DT_CALCRECT writes the measured size back into it. That
        // flag also means nothing is painted, so this row measures layout alone.
        RECT r{0, 0, 200, 480};
        DrawTextW(t.dc, paragraph.c_str(), int(paragraph.size()), &r, DT_WORDBREAK | DT_CALCRECT);
        benchmark::DoNotOptimize(r);
    }
    SetCharRate(state, paragraph.size());
}
BENCHMARK(BM_DrawTextWordBreak);

} // namespace
