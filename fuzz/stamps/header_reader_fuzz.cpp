// The header reader with its signature test, and a walk over every record as a full reader makes it.
#include "fuzz/stamps/fuzz_archive.h"
#include "stamps/stampfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stampsfuzz::BlockLeakCheck leaks;
    stampsfuzz::RunOnBytes(data, size, [](CArchive& ar) {
        const DWORD_PTR count = stamps::ReadCheckedHeader(ar).nCount;
        for (DWORD_PTR i = 0; i < count; ++i) {
            DWORD type = 0;
            CString name;
            ar >> type >> name;
            std::unique_ptr<CUAO> stamp = stamps::CreateStampObject(type);
            if (!stamp)
                return;
            stamp->Serialize(ar);
        }
    });
    return 0;
}
