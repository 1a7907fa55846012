// Text measuring and drawing for the dialog manager, menus and the message box. The painting
// layer's text engine is referenced weakly: until it is linked in, sizes are estimated from the
// font's height and nothing is drawn, so the window layer still loads and lays out.
#pragma once

#include "platform/user/user_api.h"

namespace user::text {

SIZE Extent(HDC dc, const wchar_t* text, int count);
TEXTMETRICW Metrics(HDC dc);
// DrawTextW when available; with DT_CALCRECT and no engine the rectangle gets an estimate.
int Draw(HDC dc, const wchar_t* text, int count, RECT* rect, UINT format);
HFONT CreateFont(const LOGFONTW& lf);
bool EngineAvailable();

} // namespace user::text
