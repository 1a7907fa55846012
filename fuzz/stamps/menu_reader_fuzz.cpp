// The stamp menu's reader over arbitrary stamp files.
#include "fuzz/stamps/fuzz_archive.h"
#include "stamps/menuselectstamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stampsfuzz::BlockLeakCheck leaks;
    CMenuSelectStamp menu;
    menu.CreateMenu(CMenuSelectStamp::kDefaultIDBase);
    stampsfuzz::RunOnBytes(data, size, [&](CArchive& ar) { menu.Serialize(ar); });
    return 0;
}
