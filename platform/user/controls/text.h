// Text for the controls: measuring and drawing through the painting layer's text engine.
#pragma once

#include "platform/gdi/gdi.h"

#include <string>
#include <vector>

namespace user::controls {

int TextWidth(HDC dc, const wchar_t* text, int count);
// widths[i] is the width of the first i characters (i from 0 to the length).
std::vector<int> PrefixWidths(HDC dc, const std::wstring& text);
// Height of a line of the DC's font.
int LineHeight(HDC dc);
int DrawWideText(HDC dc, const std::wstring& text, RECT* rect, UINT format);
// Draws with the DC's text colour when enabled; otherwise embossed: highlight one pixel down and
// right under the shadow colour, as the classic look greys a disabled label.
void DrawControlText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool enabled);
// The size the text takes in `width` with `format` (DT_CALCRECT).
SIZE MeasureText(HDC dc, const std::wstring& text, int width, UINT format);

} // namespace user::controls
