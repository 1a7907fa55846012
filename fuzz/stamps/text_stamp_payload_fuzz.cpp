// CUAOTextStamp::Serialize over arbitrary payloads; what loads must store and load back the same.
#include "fuzz/stamps/fuzz_archive.h"
#include "fuzz/stamps/payload_roundtrip.h"
#include "hostlib/annot/uao_stamps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stampsfuzz::CheckPayload<CUAOTextStamp>(data, size);
    return 0;
}
