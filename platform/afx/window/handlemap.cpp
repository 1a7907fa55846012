// The list of temporary maps that the idle point empties.
#include "platform/afx/window/handlemap.h"

namespace {

std::vector<void (*)()>& Cleaners() {
    static std::vector<void (*)()> cleaners;
    return cleaners;
}

} // namespace

void AfxRegisterTempMapCleaner(void (*cleaner)()) {
    Cleaners().push_back(cleaner);
}

void AfxDeleteTempMaps() {
    for (auto cleaner : Cleaners())
        cleaner();
}
