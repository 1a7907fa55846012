// Stamp retrieval over arbitrary stamp files, for a few wanted positions.
#include "fuzz/stamps/fuzz_archive.h"
#include "stamps/getstamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int index : {0, 1, 5, -1}) {
        stampsfuzz::BlockLeakCheck leaks;
        CGetStamp get(index);
        BOOL found = FALSE;
        stampsfuzz::RunOnBytes(data, size, [&](CArchive& ar) { found = get.GetUAO(ar); });
        if (found && get.m_nStampType != STAMP_TYPE_BMP && get.m_nStampType != STAMP_TYPE_TEXT &&
            get.m_nStampType != STAMP_TYPE_BMPMASK)
            __builtin_trap(); // a found stamp names one of the three members
    }
    return 0;
}
