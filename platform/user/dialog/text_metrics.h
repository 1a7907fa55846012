// Text measuring and drawing for the dialog manager, menus and the message box, in one place so that
// their layouts measure text the same way.
#pragma once

#include "platform/user/user_api.h"

namespace user::text {

SIZE Extent(HDC dc, const wchar_t* text, int count);
TEXTMETRICW Metrics(HDC dc);
int Draw(HDC dc, const wchar_t* text, int count, RECT* rect, UINT format);
HFONT CreateFont(const LOGFONTW& lf);

} // namespace user::text
