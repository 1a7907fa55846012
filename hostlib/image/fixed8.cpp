/*
 * Turns 8-bit lookup tables that follow straight lines into 16-bit scale, offset and shift values,
 * and applies those to rows of pixels. Fitting comes first: for each shift, a scale is guessed
 * from the slope, the offsets that satisfy the table are intersected, and the result is checked on
 * all 256 inputs. A kernel then spreads the fitted lines over 96 bytes of lanes, which the vector
 * loops consume in whole stretches, leaving the tail to scalar code. Scalar and vector paths must
 * keep identical arithmetic, since the fit is proved with the scalar form.
 */
#include "hostlib/image/fixed8.h"

#include "hostlib/image/affine8.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace viz::img {

namespace {

// The product of a byte moved to the high half and the scale keeps its high 16 bits, which must
// still read as a non-negative signed value.
constexpr int kMaxScale = 32896;

// With v at 255 and scale at kMaxScale the product is 2147450880, which still fits and shifts down
// to 32767.
int Product(unsigned scale, unsigned v) {
    return int((v * 256u * scale) >> 16);
}

// Mirrors the vector steps one for one: the first clamp is the saturating add, the signed shift
// keeps negative sums negative, and the last clamp is the unsigned pack.
uint8_t Evaluate(int scale, int offset, int shift, unsigned v) {
    int sum = std::clamp(Product(unsigned(scale), v) + offset, -32768, 32767);
    return uint8_t(std::clamp(sum >> shift, 0, 255));
}

// The offsets that put every input in its table entry's interval, as [low, high].
bool OffsetRange(const uint8_t* table, int scale, int shift, int* low, int* high) {
    *low = -32768, *high = 32767;
    for (unsigned v = 0; v < 256; ++v) {
        int product = Product(unsigned(scale), v), entry = table[v];
        // Entries 0 and 255 bound the offset from one side, because the final clamp absorbs
        // anything beyond them. With shift 7, entry 10 and product 1200, the offset must lie from
        // 80 to 207.
        if (entry > 0)
            *low = std::max(*low, (entry << shift) - product);
        if (entry < 255)
            *high = std::min(*high, ((entry + 1) << shift) - 1 - product);
    }
    return *low <= *high;
}

bool FitOne(const uint8_t* table, double slope, int shift, uint16_t* scaleOut, int16_t* offsetOut) {
    // The product is about v * scale / 256 and carries `shift` fractional bits, hence the factor
    // 2^(shift + 8). Slope 1.5 at shift 6 gives 24576; at shift 7 it gives 49152, above kMaxScale,
    // so a lower shift is needed.
    long nearest = std::lround(slope * double(1 << (shift + 8)));
    // Rounding down in the product can rule out the nearest scale, so its neighbours are tried
    // too, closest first.
    for (long scale : {nearest, nearest - 1, nearest + 1, nearest - 2, nearest + 2}) {
        int low = 0, high = 0;
        if (scale < 0 || scale > kMaxScale || !OffsetRange(table, int(scale), shift, &low, &high))
            continue;
        int offset = low + (high - low) / 2;
        bool exact = true;
        // The offset range leaves the 16-bit saturation out of account, so the complete arithmetic
        // has the final word.
        for (unsigned v = 0; v < 256 && exact; ++v)
            exact = Evaluate(int(scale), offset, shift, v) == table[v];
        if (exact) {
            *scaleOut = uint16_t(scale), *offsetOut = int16_t(offset);
            return true;
        }
    }
    return false;
}

void ApplyScalar(const uint8_t* src, uint8_t* dst, size_t count, int step, const FixedLines& lines) {
    int channels = std::min(step, 3);
    for (size_t i = 0; i < count; ++i, src += step, dst += step) {
        for (int c = 0; c < channels; ++c)
            dst[c] = EvaluateFixed(lines, c, src[c]);
        if (step == 4)
            dst[3] = src[3];
    }
}

#if defined(__SSE2__)

// Maps the low eight bytes to eight words. The multiply is unsigned because v << 8 reaches 65280.
inline __m128i Map8(__m128i bytes, __m128i scale, __m128i offset, __m128i shift) {
    __m128i high = _mm_unpacklo_epi8(_mm_setzero_si128(), bytes); // v << 8
    return _mm_sra_epi16(_mm_adds_epi16(_mm_mulhi_epu16(high, scale), offset), shift);
}

// Returns the bytes handled, a multiple of 96 and so a whole number of 1, 3 or 4-byte pixels. The
// lane arrays are loaded aligned, the pixels unaligned.
size_t ApplyBaseline(const uint8_t* src, uint8_t* dst, size_t bytes, const int16_t* laneScale,
                     const int16_t* laneOffset, int shift) {
    __m128i count = _mm_cvtsi32_si128(shift), zero = _mm_setzero_si128();
    size_t done = 0;
    for (; done + 96 <= bytes; done += 96)
        for (int k = 0; k < 6; ++k) {
            const int16_t* s = laneScale + 16 * k;
            const int16_t* o = laneOffset + 16 * k;
            __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + done + 16 * k));
            __m128i low = Map8(in, _mm_load_si128(reinterpret_cast<const __m128i*>(s)),
                               _mm_load_si128(reinterpret_cast<const __m128i*>(o)), count);
            __m128i high =
                Map8(_mm_unpackhi_epi64(in, zero), _mm_load_si128(reinterpret_cast<const __m128i*>(s + 8)),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(o + 8)), count);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + done + 16 * k), _mm_packus_epi16(low, high));
        }
    return done;
}

__attribute__((target("avx2"))) size_t ApplyWide(const uint8_t* src, uint8_t* dst, size_t bytes,
                                                 const int16_t* laneScale, const int16_t* laneOffset,
                                                 int shift) {
    __m128i count = _mm_cvtsi32_si128(shift);
    __m256i scale[6], offset[6];
    for (int k = 0; k < 6; ++k) {
        scale[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(laneScale + 16 * k));
        offset[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(laneOffset + 16 * k));
    }
    size_t done = 0;
    for (; done + 96 <= bytes; done += 96)
        for (int k = 0; k < 6; k += 2) {
            __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + done + 16 * k));
            __m256i words[2] = {_mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(in)), 8),
                                _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(in, 1)), 8)};
            for (int j = 0; j < 2; ++j)
                words[j] = _mm256_sra_epi16(
                    _mm256_adds_epi16(_mm256_mulhi_epu16(words[j], scale[k + j]), offset[k + j]), count);
            // packus works within 128-bit halves; the permute puts the 32 bytes back in order.
            __m256i out = _mm256_permute4x64_epi64(_mm256_packus_epi16(words[0], words[1]), 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + done + 16 * k), out);
        }
    return done;
}

#endif

} // namespace

uint8_t EvaluateFixed(const FixedLines& lines, int c, unsigned v) {
    return Evaluate(lines.scale[c], lines.offset[c], lines.shift, v);
}

// One channel that fails rejects the shift for all of them, and `lines` stays untouched unless
// every table fits.
bool FitFixedLines(const uint8_t* const* tables, const double* slopes, int count, FixedLines* lines) {
    // The most fractional bits that every line takes: finer steps place more lines exactly.
    for (int shift = 7; shift >= 2; --shift) {
        FixedLines candidate;
        candidate.shift = shift;
        bool all = true;
        for (int c = 0; c < count && all; ++c)
            all = slopes[c] >= 0 &&
                  FitOne(tables[c], slopes[c], shift, &candidate.scale[c], &candidate.offset[c]);
        if (all) {
            *lines = candidate;
            return true;
        }
    }
    return false;
}

// Fourth bytes get the line that copies.
FixedRowKernel::FixedRowKernel(int step, const FixedLines& lines) : m_lines(lines), m_step(step) {
    for (int i = 0, c = 0; i < 96; ++i, c = c + 1 == step ? 0 : c + 1) {
        // For a fourth byte at shift 7 the scale is 32768: v becomes v * 128, and the shift brings
        // back v. Scales above 32767 turn negative in the signed array, but the multiply reads the
        // same bits as unsigned.
        m_scale[i] = int16_t(c == 3 ? uint16_t(1u << (lines.shift + 8)) : lines.scale[c]);
        m_offset[i] = c == 3 ? 0 : lines.offset[c];
    }
}

void FixedRowKernel::Apply(const uint8_t* src, uint8_t* dst, size_t count) const {
    size_t bytes = count * size_t(m_step), done = 0;
#if defined(__SSE2__)
    done = WideVectorsInUse() ? ApplyWide(src, dst, bytes, m_scale, m_offset, m_lines.shift)
                              : ApplyBaseline(src, dst, bytes, m_scale, m_offset, m_lines.shift);
#endif
    // Without SSE2 `done` is still 0 and the whole row goes through here.
    ApplyScalar(src + done, dst + done, (bytes - done) / size_t(m_step), m_step, m_lines);
}

void ApplyFixedRow(const uint8_t* src, uint8_t* dst, size_t count, int step, const FixedLines& lines) {
    FixedRowKernel(step, lines).Apply(src, dst, count);
}

} // namespace viz::img
