// Straight-line 8-bit tables in 16-bit fixed point, twice as many bytes per vector operation as the
// single-precision kernel: out = clamp(((v * 256 * scale) >> 16 + offset) >> shift), the sum
// saturating at 16 bits. As there, a set of lines is taken only when it reproduces its tables
// exactly for all 256 inputs under this very arithmetic; lines too steep for 16 bits are refused
// and go to the single-precision kernel or the tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace viz::img {

struct FixedLines {
    uint16_t scale[3] = {};
    int16_t offset[3] = {};
    int shift = 0; // one shift for every channel, as the vector shift takes one count
};

// Lines for `count` (1 or 3) tables of the given slopes; false when some table has none.
bool FitFixedLines(const uint8_t* const* tables, const double* slopes, int count, FixedLines* lines);
// What the vector code computes for one input of channel c.
uint8_t EvaluateFixed(const FixedLines& lines, int c, unsigned v);

// The lines laid out for pixels of `step` bytes (1 grey, 3 B-G-R, 4 B-G-R-unused) over the byte
// positions of a 96-byte stretch, the common period of 32-byte vectors and of those pixels. Laying
// them out costs as much as a few thousand pixels, so a kernel is made once for many rows.
class FixedRowKernel {
public:
    FixedRowKernel(int step, const FixedLines& lines);
    // `count` pixels from src to dst (which may be src): byte c of each pixel through line c; a
    // fourth byte is copied unchanged.
    void Apply(const uint8_t* src, uint8_t* dst, size_t count) const;

private:
    alignas(32) int16_t m_scale[96];
    alignas(32) int16_t m_offset[96];
    FixedLines m_lines;
    int m_step;
};

// One row through a kernel made for it.
void ApplyFixedRow(const uint8_t* src, uint8_t* dst, size_t count, int step, const FixedLines& lines);

} // namespace viz::img
