// What the font dialog offers: the families (sorted, each once), the styles of a family, the usual
// sizes and the sixteen colours, with the conversions between points and logical heights.
#pragma once

#include "platform/gdi/gdi.h"

#include <span>
#include <string>
#include <vector>

namespace comdlg::font {

struct FaceStyle {
    std::wstring label; // "Regular", "Italic", "Bold", "Bold Italic"
    int weight = FW_NORMAL;
    bool italic = false;
};

struct NamedColor {
    const wchar_t* name;
    COLORREF color;
};

// The screen's logical resolution that heights are given in.
inline constexpr int kScreenDpi = 96;
inline constexpr int kMinPoints = 1;
inline constexpr int kMaxPoints = 1638;

// The installed families, sorted without regard to case, each once.
std::vector<std::wstring> Families();
// The styles of a family, in the classic order; a style its faces lack is offered all the same, the
// font engine making it bold or slanted.
std::vector<FaceStyle> StylesOf(const std::wstring& family);
std::wstring StyleLabel(int weight, bool italic);
std::span<const int> UsualSizes();
std::span<const NamedColor> ClassicColors();

// Points for a LOGFONT height (negative: the character height; positive: the cell height taken as
// such; 0: the default of 12 points), and the LOGFONT height for points.
int PointsFromHeight(LONG lfHeight);
LONG HeightFromPoints(int points);
// A typed size: whole points from 1 to 1638, else -1.
int ParsePoints(const std::wstring& text);
// The family the font engine uses for a face name (the sans-serif family for one it lacks).
std::wstring MatchedFamily(const LOGFONTW& lf);

} // namespace comdlg::font
