/*
 * Tries the three sources in order and returns at the first usable one.
 */
#include "platform/present/display_scale.h"

#include <algorithm>
#include <cstdlib>

namespace present {

int ChooseDisplayScale(int setting, const char* gdkScale, int xftDpi) {
    if (setting >= 1 && setting <= kLargestScale)
        return setting;
    if (gdkScale && *gdkScale) {
        char* end = nullptr;
        const long value = std::strtol(gdkScale, &end, 10);
        // Trailing text rejects the value, so "2.5" falls through to the dpi, while "5" is cut to
        // 3.
        if (*end == '\0' && value >= 1)
            return int(std::min<long>(value, kLargestScale));
    }
    if (xftDpi >= 96)
        return std::min(xftDpi / 96, kLargestScale);
    return 1;
}

} // namespace present
