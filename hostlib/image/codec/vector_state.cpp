/*
 * Clears the vector registers' upper halves after a run-time processor check, so one build also
 * runs without AVX.
 */
#include "hostlib/image/codec/vector_state.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace viz::detail {

#if defined(__x86_64__)
namespace {
// The target attribute permits the AVX intrinsic here without enabling AVX for the whole file.
__attribute__((target("avx"))) void ZeroUpperHalves() {
    _mm256_zeroupper();
}
} // namespace

void ClearUpperVectorState() {
    // Tested once, on the first call; later calls reuse the result.
    static const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (hasAvx)
        ZeroUpperHalves();
}
#else
void ClearUpperVectorState() {}
#endif

} // namespace viz::detail
