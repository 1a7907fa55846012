// 8-bit tables that are a clamped straight line (brightness and contrast make such tables), applied
// with vector arithmetic instead of one table load per byte: out = clamp(trunc(v * scale + offset)).
// A line is accepted only when it reproduces its table exactly for all 256 inputs, evaluated with
// the same single-precision operations the vector code performs, so both paths give equal bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace viz::img {

struct AffineMap {
    float scale = 1;
    float offset = 0.5f;
};

// A line of the given slope whose evaluation equals `table` at every input; false when there is none
// (the table is not such a line, or single precision cannot place it, as for a near-vertical one).
bool FitAffine(const uint8_t* table, double slope, AffineMap* map);
// What the vector code computes for one input.
uint8_t EvaluateAffine(const AffineMap& map, unsigned v);

// `count` pixels of `step` bytes (1 grey, 3 B-G-R, 4 B-G-R-unused) from src to dst (which may be
// src): byte c of each pixel through maps[c]; a fourth byte is copied unchanged.
void ApplyAffineRow(const uint8_t* src, uint8_t* dst, size_t count, int step, const AffineMap* maps);

// Keeps the row kernel to the baseline vectors (SSE2) where wider ones (AVX2) exist, so that tests
// check both on one machine.
void LimitToBaselineVectors(bool limit);
// True when the row kernels use the wider vectors.
bool WideVectorsInUse();

} // namespace viz::img
