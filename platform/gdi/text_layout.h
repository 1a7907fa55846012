// Laying out DrawText's text in lines: line breaks, the & prefix, tab stops, word wrapping and
// ellipses. Pure functions of the text, the format and a measure of one character; widths are in
// the units the measure gives (device pixels when DrawText calls them).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

struct TextLine {
    std::wstring text;
    std::vector<int> advances; // one per character of text
    int prefixAt = -1;         // the character a prefix underlines, -1 for none
    int Width() const;
};

struct LayoutRules {
    unsigned format = 0; // DT_* flags, DT_TABSTOP already resolved
    int maxWidth = 0;    // the rectangle's width, for wrapping and ellipses
    int tabWidth = 0;    // distance between tab stops, for DT_EXPANDTABS
    std::function<int(wchar_t)> advance;
};

// The lines DrawText shows for `text`.
std::vector<TextLine> LayoutText(std::wstring_view text, const LayoutRules& rules);

// Shortens a line that is wider than `maxWidth` with "..." as DT_END_ELLIPSIS, DT_WORD_ELLIPSIS or
// DT_PATH_ELLIPSIS in `format` ask; other lines are returned unchanged.
TextLine Ellipsize(const TextLine& line, const LayoutRules& rules);

} // namespace gdi
