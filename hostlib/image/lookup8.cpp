#include "hostlib/image/lookup8.h"

#include "hostlib/image/affine8.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace viz::img {

namespace {

// One 64-bit word of 24-bit pixels whose first byte is channel `first`: its eight bytes looked up.
template <int first> inline uint64_t LookUpWord(uint64_t in, const uint8_t (*tables)[256]) {
    uint64_t out = 0;
#pragma GCC unroll 8
    for (int b = 0; b < 8; ++b)
        out |= uint64_t(tables[(first + b) % 3][(in >> (8 * b)) & 255]) << (8 * b);
    return out;
}

// Three table loads per pixel, `step` bytes apart. 24-bit rows go eight pixels (three words) at a
// time, so the bytes travel by word and only the table loads stay per byte.
void LookUpScalar(const uint8_t* p, uint8_t* q, size_t count, int step, const uint8_t (*tables)[256]) {
    if (step == 1) {
        for (size_t x = 0; x < count; ++x)
            q[x] = tables[0][p[x]];
        return;
    }
    const uint8_t* end = p + count * size_t(step);
    if (step == 3) {
        for (; end - p >= 24; p += 24, q += 24) {
            uint64_t w[3];
            std::memcpy(w, p, sizeof w);
            w[0] = LookUpWord<0>(w[0], tables);
            w[1] = LookUpWord<2>(w[1], tables);
            w[2] = LookUpWord<1>(w[2], tables);
            std::memcpy(q, w, sizeof w);
        }
    }
    for (; p < end; p += step, q += step) {
        q[0] = tables[0][p[0]];
        q[1] = tables[1][p[1]];
        q[2] = tables[2][p[2]];
        if (step == 4)
            q[3] = p[3];
    }
}

#if defined(__SSE2__)

bool HasPermutes() {
    static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return has;
}

#define DOD_PERMUTES __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// Each permute reads the low seven bits of an index; the high bit picks the half of the table.
DOD_PERMUTES inline __m512i LookUp64(const __m512i* table, __m512i v, __mmask64 high) {
    return _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(table[0], v, table[1]),
                                  _mm512_permutex2var_epi8(table[2], v, table[3]));
}

struct PermuteLayout {
    const uint64_t *second, *third, *keep;
    int tableCount;
};

DOD_PERMUTES inline __m512i Map64(const __m512i (*t)[4], __m512i v, const PermuteLayout& layout, int k) {
    __mmask64 high = _mm512_movepi8_mask(v);
    __m512i out = LookUp64(t[0], v, high);
    if (layout.tableCount == 3) {
        out = _mm512_mask_blend_epi8(layout.second[k], out, LookUp64(t[1], v, high));
        out = _mm512_mask_blend_epi8(layout.third[k], out, LookUp64(t[2], v, high));
    }
    return _mm512_mask_blend_epi8(layout.keep[k], out, v);
}

DOD_PERMUTES void ApplyPermutes(const uint8_t* src, uint8_t* dst, size_t bytes, const uint8_t (*tables)[256],
                                const PermuteLayout& layout, int period) {
    __m512i t[3][4];
    for (int c = 0; c < layout.tableCount; ++c)
        for (int j = 0; j < 4; ++j)
            t[c][j] = _mm512_load_si512(tables[c] + 64 * j);
    size_t done = 0;
    int k = 0;
    for (; done + 64 <= bytes; done += 64, k = k + 1 == period ? 0 : k + 1)
        _mm512_storeu_si512(dst + done, Map64(t, _mm512_loadu_si512(src + done), layout, k));
    // The last bytes through masked loads and stores, which touch no lane outside the mask.
    if (done < bytes) {
        __mmask64 lanes = (uint64_t(1) << (bytes - done)) - 1;
        _mm512_mask_storeu_epi8(dst + done, lanes,
                                Map64(t, _mm512_maskz_loadu_epi8(lanes, src + done), layout, k));
    }
}

#undef DOD_PERMUTES

#endif

} // namespace

bool TableRowKernel::PermutesInUse() {
#if defined(__SSE2__)
    // The baseline limit keeps the wide kernels out, and this one is wider still.
    return HasPermutes() && WideVectorsInUse();
#else
    return false;
#endif
}

TableRowKernel::TableRowKernel(int step, const uint8_t* const* tables)
    : m_step(step), m_period(step == 3 ? 3 : 1), m_tableCount(1) {
    int channels = std::min(step, 3);
    for (int c = 0; c < channels; ++c)
        std::memcpy(m_tables[c], tables[c], 256);
    for (int c = 1; c < channels; ++c)
        if (std::memcmp(m_tables[c], m_tables[0], 256) != 0)
            m_tableCount = 3;
    for (int k = 0; k < m_period; ++k)
        for (int lane = 0; lane < 64; ++lane) {
            int c = (64 * k + lane) % step;
            uint64_t bit = uint64_t(1) << lane;
            if (c == 3)
                m_keep[k] |= bit;
            else if (c == 1 && m_tableCount == 3)
                m_second[k] |= bit;
            else if (c == 2 && m_tableCount == 3)
                m_third[k] |= bit;
        }
}

void TableRowKernel::Apply(const uint8_t* src, uint8_t* dst, size_t count) const {
#if defined(__SSE2__)
    if (PermutesInUse()) {
        ApplyPermutes(src, dst, count * size_t(m_step), m_tables, {m_second, m_third, m_keep, m_tableCount},
                      m_period);
        return;
    }
#endif
    LookUpScalar(src, dst, count, m_step, m_tables);
}

} // namespace viz::img
