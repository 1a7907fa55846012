#include "hostlib/image/affine8.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace viz::img {

namespace {

// Inputs whose table entry lies strictly between 0 and 255 fix the line; the clamped ends only
// bound it. The offset is placed in the middle of the interval every input allows.
bool OffsetInterval(const uint8_t* table, double scale, double* low, double* high) {
    *low = -1e30, *high = 1e30;
    for (int v = 0; v < 256; ++v) {
        double at = v * scale;
        if (table[v] > 0)
            *low = std::max(*low, table[v] - at);
        if (table[v] < 255)
            *high = std::min(*high, table[v] + 1 - at);
    }
    return *low < *high;
}

} // namespace

uint8_t EvaluateAffine(const AffineMap& map, unsigned v) {
    // Single precision, multiply then add, truncation toward zero, saturation: as the vectors do.
    volatile float product = float(v) * map.scale;
    float y = product + map.offset;
    if (!(y < 2147483520.0f))
        return 255;
    if (!(y > -2147483520.0f))
        return 0;
    return uint8_t(std::clamp(long(y), 0L, 255L));
}

namespace {

bool FitScale(const uint8_t* table, float scale, AffineMap* map) {
    double low = 0, high = 0;
    if (!OffsetInterval(table, scale, &low, &high))
        return false;
    AffineMap candidate{scale, float(low + std::min((high - low) / 2, 0.5))};
    for (int v = 0; v < 256; ++v)
        if (EvaluateAffine(candidate, unsigned(v)) != table[v])
            return false;
    *map = candidate;
    return true;
}

} // namespace

// The slope rounded to single precision may miss a table whose inputs sit near rounding edges; a
// few neighbouring values of that precision are tried too.
bool FitAffine(const uint8_t* table, double slope, AffineMap* map) {
    if (!(slope >= 0 && slope < 4096))
        return false;
    float up = float(slope), down = up;
    if (FitScale(table, up, map))
        return true;
    for (int step = 0; step < 4; ++step) {
        up = std::nextafter(up, 8192.0f), down = std::nextafter(down, 0.0f);
        if (FitScale(table, up, map) || FitScale(table, down, map))
            return true;
    }
    return false;
}

namespace {

void ApplyScalar(const uint8_t* src, uint8_t* dst, size_t count, int step, const AffineMap* maps) {
    int channels = std::min(step, 3);
    for (size_t i = 0; i < count; ++i, src += step, dst += step) {
        for (int c = 0; c < channels; ++c)
            dst[c] = EvaluateAffine(maps[c], src[c]);
        if (step == 4)
            dst[3] = src[3];
    }
}

#if defined(__SSE2__)

// Sixteen bytes through sixteen lines (one per byte position).
inline __m128i Map16(__m128i bytes, const __m128* scale, const __m128* offset) {
    __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_unpacklo_epi8(bytes, zero), hi = _mm_unpackhi_epi8(bytes, zero);
    __m128i words[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                        _mm_unpacklo_epi16(hi, zero), _mm_unpackhi_epi16(hi, zero)};
    __m128i out[4];
    for (int k = 0; k < 4; ++k) {
        __m128 y = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(words[k]), scale[k]), offset[k]);
        out[k] = _mm_cvttps_epi32(y);
    }
    // Signed then unsigned saturation clamps to 0..255.
    return _mm_packus_epi16(_mm_packs_epi32(out[0], out[1]), _mm_packs_epi32(out[2], out[3]));
}

// The coefficients of 48 byte positions (the common period of 1, 3 and 4-byte pixels).
struct Lanes {
    __m128 scale[12], offset[12];
    Lanes(int step, const AffineMap* maps) {
        alignas(16) float s[48], o[48];
        for (int i = 0; i < 48; ++i) {
            int c = i % step;
            bool copied = c == 3;
            s[i] = copied ? 1.0f : maps[c].scale;
            o[i] = copied ? 0.5f : maps[c].offset;
        }
        for (int k = 0; k < 12; ++k)
            scale[k] = _mm_load_ps(s + 4 * k), offset[k] = _mm_load_ps(o + 4 * k);
    }
};

// The same arithmetic eight lanes at a time, for processors that have AVX2 (chosen at run time).
__attribute__((target("avx2"))) inline __m128i Map16Wide(__m128i bytes, const __m256* scale,
                                                         const __m256* offset) {
    __m256i low = _mm256_cvtepu8_epi32(bytes), high = _mm256_cvtepu8_epi32(_mm_srli_si128(bytes, 8));
    __m256i a =
        _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(low), scale[0]), offset[0]));
    __m256i b =
        _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(high), scale[1]), offset[1]));
    // packs works within 128-bit halves; the permute puts the sixteen words back in order.
    __m256i words = _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
    return _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

__attribute__((target("avx2"))) size_t ApplyWide(const uint8_t* src, uint8_t* dst, size_t bytes,
                                                 const Lanes& lanes) {
    __m256 scale[6], offset[6];
    for (int k = 0; k < 6; ++k) {
        scale[k] = _mm256_set_m128(lanes.scale[2 * k + 1], lanes.scale[2 * k]);
        offset[k] = _mm256_set_m128(lanes.offset[2 * k + 1], lanes.offset[2 * k]);
    }
    size_t done = 0;
    for (; done + 48 <= bytes; done += 48)
        for (int k = 0; k < 3; ++k) {
            __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + done + 16 * k));
            __m128i out = Map16Wide(in, scale + 2 * k, offset + 2 * k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + done + 16 * k), out);
        }
    return done;
}

bool g_baselineOnly = false;

bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && !g_baselineOnly;
}

#endif

} // namespace

bool WideVectorsInUse() {
#if defined(__SSE2__)
    return HasWideVectors();
#else
    return false;
#endif
}

void LimitToBaselineVectors(bool limit) {
#if defined(__SSE2__)
    g_baselineOnly = limit;
#else
    (void)limit;
#endif
}

void ApplyAffineRow(const uint8_t* src, uint8_t* dst, size_t count, int step, const AffineMap* maps) {
    size_t bytes = count * size_t(step), done = 0;
#if defined(__SSE2__)
    Lanes lanes(step, maps);
    if (HasWideVectors())
        done = ApplyWide(src, dst, bytes, lanes);
    for (; done + 48 <= bytes; done += 48) {
        for (int k = 0; k < 3; ++k) {
            __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + done + 16 * k));
            __m128i out = Map16(in, lanes.scale + 4 * k, lanes.offset + 4 * k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + done + 16 * k), out);
        }
    }
#endif
    ApplyScalar(src + done, dst + done, (bytes - done) / size_t(step), step, maps);
}

} // namespace viz::img
