// Line layout for DrawText. Hard line breaks are "\r\n", "\n" and "\r" (ignored with
// DT_SINGLELINE). With DT_WORDBREAK a line breaks before the word that would cross the right edge;
// the spaces at the break are dropped. A word longer than the whole line is not broken: it overflows
// the rectangle, except with DT_EDITCONTROL, which breaks it at the last character that fits, as a
// multi-line edit control does.
#include "platform/gdi/text_layout.h"

#include "platform/kernel/saturate.h"

#include "platform/gdi/gdi_defs.h"

namespace gdi {
namespace {

struct Paragraph {
    std::wstring text;
    int prefixAt = -1;
};

std::vector<std::wstring> SplitLines(std::wstring_view text, bool singleLine) {
    std::vector<std::wstring> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c != L'\r' && c != L'\n') {
            lines.back() += c;
            continue;
        }
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        if (!singleLine && i + 1 < text.size())
            lines.emplace_back();
    }
    return lines;
}

// "&x" underlines x and "&&" is one "&"; a lone "&" at the end shows nothing.
Paragraph StripPrefix(const std::wstring& text, unsigned format) {
    Paragraph p;
    if (format & DT_NOPREFIX) {
        p.text = text;
        return p;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            p.text += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        if (text[i + 1] != L'&')
            p.prefixAt = int(p.text.size());
        p.text += text[++i];
    }
    return p;
}

class Wrapper {
public:
    explicit Wrapper(const LayoutRules& rules) : rules_(rules) {}

    void Add(wchar_t c, bool prefixed) {
        int advance = AdvanceAt(c, x_);
        if (NeedsBreak(c, advance)) {
            Break();
            x_ = Line().Width(); // the pen is now where the moved word ends
            advance = AdvanceAt(c, x_);
        }
        if (prefixed)
            Line().prefixAt = int(Line().text.size());
        Line().text += c;
        Line().advances.push_back(advance);
        x_ += advance;
        if (c == L' ')
            wordStart_ = Line().text.size();
    }
    void NewParagraph() {
        lines_.emplace_back();
        x_ = 0;
        wordStart_ = 0;
    }
    std::vector<TextLine> Take() { return std::move(lines_); }

private:
    TextLine& Line() { return lines_.back(); }

    int AdvanceAt(wchar_t c, int x) const {
        if (c == L'\t' && (rules_.format & DT_EXPANDTABS) && rules_.tabWidth > 0)
            return rules_.tabWidth - x % rules_.tabWidth;
        return rules_.advance(c);
    }
    bool NeedsBreak(wchar_t c, int advance) const {
        if (!(rules_.format & DT_WORDBREAK) || (rules_.format & DT_SINGLELINE) || c == L' ')
            return false;
        if (lines_.back().text.empty() || x_ + advance <= rules_.maxWidth)
            return false;
        return HasWordBefore() || (rules_.format & DT_EDITCONTROL);
    }
    bool HasWordBefore() const {
        const std::wstring& t = lines_.back().text;
        for (size_t i = 0; i < wordStart_ && i < t.size(); ++i)
            if (t[i] != L' ')
                return true;
        return false;
    }
    // Moves the word being written (or, inside a long word, nothing) to a new line.
    void Break() {
        size_t from = HasWordBefore() ? wordStart_ : Line().text.size();
        TextLine next;
        TextLine& line = Line();
        for (size_t i = from; i < line.text.size(); ++i) {
            if (int(i) == line.prefixAt)
                next.prefixAt = int(next.text.size());
            wchar_t c = line.text[i];
            next.advances.push_back(AdvanceAt(c, next.Width()));
            next.text += c;
        }
        line.text.resize(from);
        line.advances.resize(from);
        while (!line.text.empty() && line.text.back() == L' ') {
            line.text.pop_back();
            line.advances.pop_back();
        }
        if (line.prefixAt >= int(line.text.size()))
            line.prefixAt = -1;
        lines_.push_back(std::move(next));
        wordStart_ = 0;
    }

    const LayoutRules& rules_;
    std::vector<TextLine> lines_;
    int x_ = 0;
    size_t wordStart_ = 0; // where the word being written starts in the current line
};

} // namespace

int TextLine::Width() const {
    long long w = 0;
    for (int a : advances)
        w += a;
    return SaturateInt(w);
}

std::vector<TextLine> LayoutText(std::wstring_view text, const LayoutRules& rules) {
    Wrapper wrapper(rules);
    for (const std::wstring& raw : SplitLines(text, rules.format & DT_SINGLELINE)) {
        Paragraph p = StripPrefix(raw, rules.format);
        wrapper.NewParagraph();
        for (size_t i = 0; i < p.text.size(); ++i)
            wrapper.Add(p.text[i], int(i) == p.prefixAt);
    }
    return wrapper.Take();
}

} // namespace gdi
