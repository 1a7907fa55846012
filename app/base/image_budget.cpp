/*
 * Passes the decode limit from the settings file to the image library; without a settings file
 * name the library's limit is left untouched.
 */
#include "app/base/image_budget.h"

#include "hostlib/common/lcc.h"
#include "hostlib/image/codec/codec.h"
#include "platform/windows.h"

#include <cstddef>

namespace host {

void ApplyImageBudgetSetting() {
    wchar_t settings[LCC_TEXT_CHARS] = {};
    if (!LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, settings, sizeof settings))
        return;
    const int megabytes =
        static_cast<int>(GetPrivateProfileIntW(L"Images", L"MaxDecodeMegabytes", 0, settings));
    // Widening comes before the shift: 2048 megabytes is 2147483648 bytes, one more than an int
    // holds.
    viz::SetMaxDecodeBytes(megabytes > 0 ? static_cast<size_t>(megabytes) << 20
                                         : viz::kDefaultMaxDecodeBytes);
}

} // namespace host
