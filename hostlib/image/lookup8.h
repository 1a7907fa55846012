// 8-bit tables of any shape applied to rows of pixels. Where the processor has byte permutes
// (AVX-512 VBMI) a table's 256 entries sit in four registers and two permutes look up 64 bytes at
// once; elsewhere each byte loads its entry. Both give every byte as its table does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace viz::img {

class TableRowKernel {
public:
    // tables[c] for byte c of pixels of `step` bytes: 1 grey (tables[0] only), 3 B-G-R, 4 B-G-R and
    // a fourth byte, which is copied unchanged. The tables are copied.
    TableRowKernel(int step, const uint8_t* const* tables);
    // `count` pixels from src to dst (which may be src); no byte after the last pixel is touched.
    void Apply(const uint8_t* src, uint8_t* dst, size_t count) const;

    // True when rows go through the permutes: the processor has them and the row kernels are not
    // limited to the baseline vectors (LimitToBaselineVectors).
    static bool PermutesInUse();

private:
    alignas(64) uint8_t m_tables[3][256];
    // Per 64-byte vector of a 192-byte stretch, the common period of vectors and of 3-byte pixels:
    // the lanes that take the second and third table and the lanes copied unchanged.
    uint64_t m_second[3] = {}, m_third[3] = {}, m_keep[3] = {};
    int m_step, m_period, m_tableCount;
};

} // namespace viz::img
