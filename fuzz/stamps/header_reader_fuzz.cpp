// The reader every full load uses: the header with its signature test, then every record.
#include "fuzz/stamps/fuzz_archive.h"
#include "stamps/stampfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stampsfuzz::BlockLeakCheck leaks;
    stampsfuzz::RunOnBytes(data, size, [](CArchive& ar) {
        std::vector<stamps::StoredStamp> stored;
        stamps::ReadAllStamps(ar, stored);
    });
    return 0;
}
