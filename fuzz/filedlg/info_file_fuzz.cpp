// Feeds arbitrary bytes to the thumbnail cache's information file reader: a record it accepts must
// write back to a line that reads as the same record.
#include "filedlg/imageinfofile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ImageInfoRecord record;
    if (!ParseImageInfo(bytes, &record))
        return 0;
    ImageInfoRecord again;
    if (!ParseImageInfo(FormatImageInfo(record), &again) || again.nType != record.nType ||
        again.lXPelsPerMeter != record.lXPelsPerMeter || again.lWidth != record.lWidth ||
        again.lHeight != record.lHeight)
        __builtin_trap();
    return 0;
}
