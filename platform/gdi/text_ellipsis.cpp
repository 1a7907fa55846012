// Ellipses for lines wider than their rectangle. DT_END_ELLIPSIS cuts characters from the end,
// DT_WORD_ELLIPSIS cuts back to the end of a whole word, and DT_PATH_ELLIPSIS keeps the last part of
// a path (after the last '\' or '/') and cuts from the end of what comes before it. When even the
// kept part does not fit, it is cut from its end too.
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/text_layout.h"

namespace gdi {
namespace {

constexpr std::wstring_view kEllipsis = L"...";

TextLine Slice(const TextLine& line, size_t from, size_t to) {
    TextLine out;
    out.text = line.text.substr(from, to - from);
    out.advances.assign(line.advances.begin() + ptrdiff_t(from), line.advances.begin() + ptrdiff_t(to));
    if (line.prefixAt >= int(from) && line.prefixAt < int(to))
        out.prefixAt = line.prefixAt - int(from);
    return out;
}

void Append(TextLine& line, const TextLine& tail) {
    if (tail.prefixAt >= 0)
        line.prefixAt = int(line.text.size()) + tail.prefixAt;
    line.text += tail.text;
    line.advances.insert(line.advances.end(), tail.advances.begin(), tail.advances.end());
}

TextLine Dots(const LayoutRules& rules) {
    TextLine dots;
    for (wchar_t c : kEllipsis) {
        dots.text += c;
        dots.advances.push_back(rules.advance(c));
    }
    return dots;
}

// The longest head of `line` that leaves `room` for what follows it, ending at a word's end when
// `wholeWords` asks for it (and some word fits).
size_t HeadThatFits(const TextLine& line, int room, bool wholeWords) {
    size_t n = 0;
    long long width = 0;
    while (n < line.advances.size() && width + line.advances[n] <= room)
        width += line.advances[n++];
    if (!wholeWords || n == line.text.size())
        return n;
    size_t end = n;
    while (end > 0 && line.text[end] != L' ' && line.text[end - 1] != L' ')
        --end;
    while (end > 0 && line.text[end - 1] == L' ')
        --end;
    return end > 0 ? end : n;
}

TextLine CutEnd(const TextLine& line, const LayoutRules& rules, bool wholeWords) {
    TextLine dots = Dots(rules);
    TextLine out = Slice(line, 0, HeadThatFits(line, rules.maxWidth - dots.Width(), wholeWords));
    Append(out, dots);
    return out;
}

TextLine CutPath(const TextLine& line, const LayoutRules& rules) {
    size_t slash = line.text.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return CutEnd(line, rules, false);
    TextLine tail = Slice(line, slash, line.text.size());
    TextLine dots = Dots(rules);
    int room = rules.maxWidth - dots.Width() - tail.Width();
    if (room < 0) {
        Append(dots, tail);
        return CutEnd(dots, rules, false);
    }
    TextLine out = Slice(line, 0, HeadThatFits(Slice(line, 0, slash), room, false));
    Append(out, dots);
    Append(out, tail);
    return out;
}

} // namespace

TextLine Ellipsize(const TextLine& line, const LayoutRules& rules) {
    if (line.Width() <= rules.maxWidth)
        return line;
    if (rules.format & DT_PATH_ELLIPSIS)
        return CutPath(line, rules);
    if (rules.format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
        return CutEnd(line, rules, rules.format & DT_WORD_ELLIPSIS);
    return line;
}

} // namespace gdi
