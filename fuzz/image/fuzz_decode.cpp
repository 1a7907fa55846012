// libFuzzer target for one decoder, chosen at build time by DOD_FUZZ_DECODER (DecodeBmp, DecodePng,
// DecodeJpeg, DecodeTiff or DecodeGif). Each input is decoded for its facts, at full size and as a
// thumbnail; every block must be freed again. The decode budget is lowered to what the small seeds
// need, so that a mutated header claiming a large image costs a refusal, not a large decode.
//
// Build and run on the small seeds the build collects (the corpus's and the reproducers' files of at
// most 16 KB, one folder per format):
//   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_image_png
//   build/fuzz/bin/fuzz_image_png -max_len=16384 -timeout=10 fuzz-png/ build/fuzz/fuzz-seeds/png
// (fuzz_image_bmp, fuzz_image_jpeg, fuzz_image_tiff and fuzz_image_gif likewise.)
#include "hostlib/image/codec/decoders.h"

#include <cstdlib>

namespace {
constexpr size_t kFuzzDecodeBytes = 96u << 10;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    viz::SetMaxDecodeBytes(kFuzzDecodeBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace viz::detail;
    Bytes in{data, size};
    size_t before = kernel::LiveGlobalBlocks();
    for (int pass = 0; pass < 3; ++pass) {
        DecodeOptions options;
        options.factsOnly = pass == 0;
        options.minWidth = options.minHeight = pass == 2 ? 16 : 0;
        viz::ImageFacts facts;
        HGLOBAL dib = nullptr;
        if (DOD_FUZZ_DECODER(in, options, &facts, &dib) && dib) {
            if (viz::DibTypeCode(dib) < 0)
                std::abort(); // a decoder made a block of no known layout
            GlobalFree(dib);
        }
    }
    if (kernel::LiveGlobalBlocks() != before)
        std::abort();
    return 0;
}
