/*
 * Reads the user's window scale from the settings file and accepts 1, 2 or 3; a stored 4, a
 * negative number, a missing key or a missing file name gives 0.
 */
#include "app/base/display_setting.h"

#include "hostlib/common/lcc.h"
#include "platform/windows.h"

namespace host {

int DisplayScaleSetting() {
    wchar_t settings[LCC_TEXT_CHARS] = {};
    if (!LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, settings, sizeof settings))
        return 0;
    const int scale = static_cast<int>(GetPrivateProfileIntW(L"Display", L"Scale", 0, settings));
    return scale >= 1 && scale <= 3 ? scale : 0;
}

} // namespace host
